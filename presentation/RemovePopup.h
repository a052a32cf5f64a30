#pragma once
// The removal list behind the run screen's remove button: the owned items grouped as in the
// inventory, each press on a cell marks one more copy for removal while removal tokens are left
// (the badge shows how many), a press with every copy marked or no token left clears the cell's
// marks. The jobs' own items and the empty-slot item are never marked. The count at the bottom is
// the tokens left after the marks; "제거" removes the marked copies, one token each, and lists the
// run afresh. Not while the reels spin.

#include "presentation/InvenGridPopup.h"

#include "economy/RemoveTokens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "rulecore/Enums.h"

#include <string_view>

class StageGameManager;

class RemoveInvenBox : public InvenBox {
public:
    explicit RemoveInvenBox(std::string name = "RemoveInvenBox");

    engine::Node* ClickObj = nullptr;  // the mark badge
    engine::Label* ClickCountText = nullptr;
    int Count = 0;       // copies owned
    int ClickCount = 0;  // copies marked
};

class RemovePopup : public InvenGridPopup {
public:
    static constexpr std::string_view RemoveImageStr = RemoveTokens::RemoveImageStr;
    explicit RemovePopup(StageGameManager& game, std::string name = "RemovePopup");

    engine::Label* RemoveCountText = nullptr;
    ItemGroups HaveItemCount;

    // Tokens marked now, and whether the marks changed since the last count.
    static inline int UseRemoveCount = 0;
    static inline bool UpdateFlag = false;

    void Open() override;
    int GetLastRemoveCount() const;
    bool CanRemove() const { return GetLastRemoveCount() > 0; }
    void UpdateRemoveCount() { UpdateFlag = true; }
    // A press on the box (its information panel is already open).
    void Mark(RemoveInvenBox& box);
    void RemoveBtn();

    engine::Button& RemoveButton() { return *removeButton_; }
    RemoveInvenBox& BoxAt(size_t i) { return static_cast<RemoveInvenBox&>(*Boxes[i]); }

protected:
    void Update(float dt) override;

private:
    void Fill();
    void Recount();

    StageGameManager& game_;
    engine::Button* removeButton_ = nullptr;
};
