#pragma once
// The run's gold on screen: the counter, the labels that rise from the paying slots and fly into
// it, the total that drops in, and the count-up. Crediting the spin's gold to the run happens
// here, at the end of each group's drop-in, so the counter and the run agree when it settles.
//
// Entries are grouped by amount and the groups shown from the smallest amount up, one at a time,
// each with its coin sound (Coin_1 for the first group ... Coin_8 for the eighth and later).
// Positions are in this node's own units: it is laid over the slot machine with its origin at the
// machine's centre, the space the rules give slot and treasure positions in.
//
// Every phase is paced by fixed steps: progress grows by step x speed until it reaches 1.

#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "engine/core/TaskOwner.h"
#include "engine/media/Color.h"
#include "engine/ui/Label.h"
#include "engine/ui/Node.h"
#include "presentation/GoldText.h"
#include "presentation/SceneStyle.h"
#include "slot/SlotViews.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

class GoldUIManager : public engine::Node, public IGoldPresenter {
public:
    static constexpr engine::Color AlphaColor{255, 255, 255, 0};
    static constexpr engine::Color kLabelColor{0, 0, 0, 255};
    // Drawn around the black amounts so they read over the dark machine as well as on a tile.
    static constexpr engine::Color kLabelOutline = palette::kCream;
    static constexpr engine::Color kPlateEdge = palette::kGoldDeep;
    static constexpr float Setting_Y_Pos = 100.0f;
    static constexpr float PlusGold_Setting_Y_Pos = -75.0f;
    static constexpr engine::Vec2 PlusGoldVec{0.0f, PlusGold_Setting_Y_Pos};
    static constexpr float UpGoldSpeed = 7.0f;
    static constexpr float MoveGoldSpeed = 3.5f;
    static constexpr float kHoldSeconds = 0.15f;
    static constexpr std::string_view SpriteCoinStr = "<size=70%><sprite name=\"Gold\"></size> ";

    // The coin sound of the k-th group (k from 0): Coin_1 ... Coin_8, then Coin_8 again.
    static SFX CoinSound(size_t group);
    // The entries grouped by amount, amounts ascending, each group in list order.
    static std::vector<std::vector<UpGoldClass>> GroupByGold(const std::vector<UpGoldClass>& Goldes);

    // Tasks run on `scheduler` and stop with this node.
    explicit GoldUIManager(engine::Scheduler& scheduler, std::string name = "GoldUIManager");
    ~GoldUIManager() override;

    // The run's counter (set by the scene; may stay null in tests) and the total label.
    engine::Label* MainGoldText = nullptr;
    engine::Label* PlusGoldText = nullptr;
    std::vector<GoldText*> TextList;  // the pool: grows, never shrinks

    engine::Task UpGoldAsync(std::vector<UpGoldClass> Goldes) override;
    void ShowTotalGold(int32_t gold) override;
    engine::Task ShowTotalGoldAsync(int32_t totalgold);
    void UpdateGoldText() override;

    // Where the counter stands, in this node's units (valid after a layout pass).
    engine::Vec2 CounterPosition() const;
    // How many count-ups are still running.
    int RunningCountUps() const { return countUps_; }
    // A presentation or a count-up is under way.
    bool Presenting() const { return presentations_ > 0 || countUps_ > 0; }

    // The player wants the result now: every phase still to come (and the one running, from its
    // next step) ends at once, so the rest of the gold is credited within this frame, in the same
    // groups and amounts as it would have been. Stays on until switched off (the spin's end).
    void Hurry(bool on) { hurry_ = on; }
    bool Hurrying() const { return hurry_; }

private:
    engine::Task GroupAsync(std::vector<UpGoldClass> group);
    void EnsureLabels(size_t count);
    void SetCounter(int64_t gold);

    engine::Scheduler& scheduler_;
    int countUps_ = 0;
    int presentations_ = 0;
    bool hurry_ = false;
    engine::TaskOwner tasks_;  // last: its tasks stop before the labels they move go
};
