#pragma once
// The title's demonstration: 14 pictures of items and treasures; every so often two of them shake
// and turn into something else, the way things change on the machine during a run (a producer
// next to what it makes, an egg hatching). The pictures are never put back, so after the last
// step the steps run again on the changed pictures.
//
// Timing: the first pictures at once, 2 s of rest, then per step: both slots shake together
// (Shake's duration), their pictures change, 0.75 s of rest, the next step.

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "presentation/IntroAnimationData.h"
#include "presentation/ShakeEffect.h"
#include "rulecore/SeededRandom.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// What a picture of the machine sits on: its tile (the cell; it shakes with the picture) and the
// place under the tile (still). Both are optional.
struct IntroSlotFrame {
    engine::Image* place = nullptr;
    engine::Image* tile = nullptr;
};

class IntroAnimationManager : public engine::Node {
public:
    static constexpr size_t kSlotCount = IntroAnimationScript::kSlotCount;
    static constexpr float kFirstRest = 2.0f;
    static constexpr float kStepRest = 0.75f;
    // The machine's cells. A treasure is drawn the way the run's treasure row draws one: a smaller
    // tile edged in its rarity's colour, its picture at the row's size, on a dark tray with a gold
    // edge, so the title's machine tells a treasure from an item at a glance.
    static constexpr float kCellSize = 132.0f;
    static constexpr float kItemPictureSize = 112.0f;
    static constexpr float kTreasureTileSize = 104.0f;
    static constexpr engine::Color kItemCellColor = engine::Color::Hex(0xF6E6BF);

    // The steps run as tasks on `scheduler`; `canvasScale` is the shake's (the main canvas's scale).
    IntroAnimationManager(engine::Scheduler& scheduler, std::function<engine::Vec2()> canvasScale,
                          std::string name = "IntroAnimationManager");

    // The picture slots, laid out by the scene; a slot left null is skipped.
    std::array<engine::Image*, kSlotCount> IntroImages{};
    // When a slot has a frame, its tile and place follow what the picture shows, and the shake
    // moves the tile (with the picture on it) instead of the picture alone.
    std::array<IntroSlotFrame, kSlotCount> IntroFrames{};
    std::array<Item, kSlotCount> First_ShowItms;
    std::array<Treasure, kSlotCount> First_ShowTreasures;
    std::vector<IntroAnimationData> AnimationDatas;
    ShakeEffect* Shake = nullptr;

    // Takes the authored slots and steps.
    void Setting(const IntroAnimationScript& script);
    // Shows the first pictures and starts the steps (again from the first, when it ran already).
    void Play();
    void Stop();
    // While held, no new step begins (one under way ends as usual): the title holds its show
    // while a popup covers it, so that screen is still.
    void Hold(bool held) { held_ = held; }

    // How many steps have changed their pictures since Play.
    int StepsTaken() const { return stepsTaken_; }

private:
    engine::Task Run();
    // The record's picture in slot `slot`: the item's, else the treasure's; none shows nothing.
    void ShowPicture(int slot, Item item, Treasure treasure);
    // A step's change: like ShowPicture, but a slot given neither keeps its picture.
    void ChangePicture(int slot, Item item, Treasure treasure);
    engine::Image* ImageAt(int slot) const;
    // The node a step shakes in `slot`: its tile, else its picture.
    engine::Image* ShakenAt(int slot) const;
    // The slot's frame dressed for an item (`treasure` false) or a treasure of rarity `rare`.
    void DressFrame(int slot, bool treasure, ItemRare rare);

    engine::Scheduler& scheduler_;
    // The directions of the shakes: a fixed seed, so the title looks the same on every start.
    SeededRandom random_{20240501u};
    int stepsTaken_ = 0;
    bool held_ = false;
    engine::TaskOwner tasks_;  // last: its tasks stop before the rest goes
};
