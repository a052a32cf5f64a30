#pragma once
// A tutorial page: a sequence of steps shown one at a time. Each step completes into NextIndex;
// after the last one the page's FinishAct runs (the manager's next page). Two kinds of page do
// more when shown:
//
//   TutorialWaitBase  plays the scripted spin: every reel rolls, the key and the wooden box stop
//                     side by side, shake, and 10 gold rises from the box; then its next step
//   TutorialSpinBase  fills the sample offer's boxes with its items (nothing can be taken)

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "presentation/SelectItemPopupBox.h"
#include "presentation/TutorialIndex.h"
#include "rulecore/Enums.h"
#include "slot/SlotReel.h"

#include <array>
#include <functional>
#include <vector>

class GoldUIManager;
class SlotView;

class TutorialBase : public engine::Node {
public:
    explicit TutorialBase(std::string name = "TutorialBase");

    std::vector<TutorialIndex*> IndexList;
    int index = 0;
    std::function<void()> FinishAct;

    // Adds a step (a child of the page); returns it.
    template <class T, class... Args>
    T& AddStep(Args&&... args) {
        T& step = AddChild<T>(std::forward<Args>(args)...);
        step.SetActive(false);
        IndexList.push_back(&step);
        return step;
    }

    void Initial(std::function<void()> _FinishAct);
    virtual void Off();
    virtual void On();
    virtual void NextIndex();

protected:
    void ShowStep();
};

class TutorialWaitBase : public TutorialBase {
public:
    static constexpr float kRunSpeed = 1.25f;  // the roll's progress per second of fixed steps

    using Machine = std::array<SlotReel, 5>;
    // `views` draw the machine's slots (their bodies shake); `gold` shows the 10 gold rising.
    TutorialWaitBase(engine::Scheduler& scheduler, Machine& machine,
                     std::function<SlotView*(const Slot&)> viewOf, GoldUIManager& gold,
                     std::string name = "TutorialWaitBase");
    ~TutorialWaitBase() override;

    Machine& machine;
    Item Null = Item::Null;  // what every other slot shows: nothing
    Item Key = Item::Key;
    Item Box = Item::Wood_Box;

    void On() override;
    // While the spin runs the steps cannot move the page on; the spin does at its end.
    void NextIndex() override;
    bool Spinning() const { return spinning_; }

    // The key's slot: reel 1, row 2; the box's: reel 2, row 3 (both from 0).
    Slot* KeySlot() const { return machine[1].ShownInRow(2); }
    Slot* BoxSlot() const { return machine[2].ShownInRow(3); }

private:
    engine::Task ScriptedSpin();
    engine::Task Roll(float seconds);
    void PlacePictures();

    engine::Scheduler& scheduler_;
    std::function<SlotView*(const Slot&)> viewOf_;
    GoldUIManager& gold_;
    bool spinning_ = false;
    engine::TaskOwner tasks_;  // last: the spin stops before what it moves goes
};

class TutorialSpinBase : public TutorialBase {
public:
    explicit TutorialSpinBase(std::string name = "TutorialSpinBase") : TutorialBase(std::move(name)) {}

    std::vector<SelectItemPopupBox*> Box;
    std::vector<Item> Datas;

    void On() override;
};
