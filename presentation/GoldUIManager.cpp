/*
 * Plays a spin's gold as chained coroutines. UpGoldAsync splits the entries into groups and awaits
 * GroupAsync for each, which moves pooled labels down to their slots and on to the counter, then
 * starts ShowTotalGoldAsync as a separate task. That task brings in the total, credits the run and
 * counts the display up, so it can overlap the next group. The tasks share the label pool, the
 * total label and the hurry flag, and two counters of live tasks tell whether anything is still
 * under way.
 */
#include "presentation/GoldUIManager.h"

#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "presentation/SoundManager.h"
#include "run/StageGameData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

engine::Vec2 ToVec(Vector2 v) {
    return {v.x, v.y};
}

// One fixed step of a phase: progress rises by step x speed, clamped to 1.
float Advance(float t, float step, float speed) {
    // The clamp makes the last pass land exactly on the end position. With a step of 0.02 and
    // speed 7, progress grows by 0.14 and reaches 1 on the eighth step.
    return std::min(1.0f, t + step * speed);
}

// Counts a running task up for as long as it lives (ended or stopped with the scene).
struct Running {
    // Tied to the coroutine's frame, so the count drops on a normal end and on a stop alike; a
    // copy would lower it twice, hence the deleted ones.
    explicit Running(int& count) : count(count) { ++count; }
    ~Running() { --count; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    int& count;
};

}  // namespace

SFX GoldUIManager::CoinSound(size_t group) {
    // The group index is used as the enum value itself, so the coin sounds have to stay first and
    // in order in SFX.
    return static_cast<SFX>(std::min<size_t>(group, size_t(SFX::Coin_8)));
}

std::vector<std::vector<UpGoldClass>> GoldUIManager::GroupByGold(const std::vector<UpGoldClass>& Goldes) {
    // The map's ordering gives the ascending amounts: 3, 1, 3 becomes {1} and {3, 3}.
    std::map<int32_t, std::vector<UpGoldClass>> byGold;
    for (const UpGoldClass& entry : Goldes) byGold[entry.Gold].push_back(entry);
    std::vector<std::vector<UpGoldClass>> groups;
    groups.reserve(byGold.size());
    for (auto& [gold, group] : byGold) groups.push_back(std::move(group));
    return groups;
}

GoldUIManager::GoldUIManager(engine::Scheduler& scheduler, std::string name)
    : engine::Node(std::move(name)), scheduler_(scheduler) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {0, 0}));
    PlusGoldText = &AddChild<engine::Label>("PlusGoldText");
    PlusGoldText->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {420, 100}));
    PlusGoldText->Style().fontSize = 64.0f;
    PlusGoldText->Style().weight = engine::FontWeight::Bold;
    PlusGoldText->Style().wrap = false;
    PlusGoldText->Style().outlineWidth = 5.0f;
    PlusGoldText->SetActive(false);
}

GoldUIManager::~GoldUIManager() {
    // Stopped while the object is still whole, since the tasks' Running guards write to its
    // counters as they go.
    tasks_.StopAll();
}

engine::Task GoldUIManager::UpGoldAsync(std::vector<UpGoldClass> Goldes) {
    // Nothing to show still takes one frame, but plays no sound and does not count as a
    // presentation.
    if (Goldes.empty()) {
        co_await engine::NextFrame();
        co_return;
    }
    const Running running(presentations_);
    const std::vector<std::vector<UpGoldClass>> groups = GroupByGold(Goldes);
    for (size_t k = 0; k < groups.size(); ++k) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySFX(CoinSound(k), 1.0f);
        } else {
            engine::LogWarning("SoundManager Null");
        }
        // Waits for the group's flight, not for its count-up, which runs on by itself.
        co_await GroupAsync(groups[k]);
    }
}

engine::Task GoldUIManager::GroupAsync(std::vector<UpGoldClass> group) {
    int32_t total = 0;
    // The pool must cover the group before the loop below pairs label i with entry i; labels
    // beyond the group are hidden.
    EnsureLabels(group.size());
    for (size_t i = 0; i < TextList.size(); ++i) {
        if (i >= group.size()) {
            TextList[i]->SetActive(false);
            continue;
        }
        total += group[i].Gold;
        TextList[i]->Setting(group[i]);
    }

    // Rise: from above the slot down onto it, fading in.
    for (float t = 0; t < 1.0f;) {
        // Hurrying skips the wait, yet the body still runs once with t = 1, so the labels end
        // where they would have. A hurry switched on during a wait is noticed on the next pass.
        t = hurry_ ? 1.0f : Advance(t, co_await engine::NextFixedStep(), UpGoldSpeed);
        for (size_t i = 0; i < group.size(); ++i) {
            const engine::Vec2 start = ToVec(group[i].StartPos);
            TextList[i]->SetPosition(engine::Lerp(start + engine::Vec2{0, Setting_Y_Pos}, start, t));
            TextList[i]->SetColor(engine::Lerp(AlphaColor, kLabelColor, t));
        }
    }
    if (!hurry_) co_await engine::Wait(kHoldSeconds);

    // Flight into the counter, fading out.
    const engine::Vec2 counter = CounterPosition();
    for (float t = 0; t < 1.0f;) {
        t = hurry_ ? 1.0f : Advance(t, co_await engine::NextFixedStep(), MoveGoldSpeed);
        for (size_t i = 0; i < group.size(); ++i) {
            TextList[i]->SetPosition(engine::Lerp(ToVec(group[i].StartPos), counter, t));
            TextList[i]->SetColor(engine::Lerp(kLabelColor, AlphaColor, t));
        }
    }

    for (GoldText* label : TextList) label->SetActive(false);
    PlusGoldText->SetText(std::string(SpriteCoinStr) + std::to_string(total));
    PlusGoldText->Rect().anchoredPosition = counter + PlusGoldVec;
    PlusGoldText->SetActive(true);
    // At normal pace the total takes about 0.29 s to come in, while the next group needs about
    // 0.58 s before it reuses the same label.
    scheduler_.Start(tasks_, ShowTotalGoldAsync(total));
}

void GoldUIManager::ShowTotalGold(int32_t gold) {
    scheduler_.Start(tasks_, ShowTotalGoldAsync(gold));
}

engine::Task GoldUIManager::ShowTotalGoldAsync(int32_t totalgold) {
    // Counted down when the task ends or is stopped (the scene closing mid-count).
    const Running running(countUps_);

    const engine::Vec2 counter = CounterPosition();
    for (float t = 0; t < 1.0f;) {
        t = hurry_ ? 1.0f : Advance(t, co_await engine::NextFixedStep(), MoveGoldSpeed);
        // Starts 75 units below the counter and moves onto it while fading out.
        PlusGoldText->Rect().anchoredPosition = engine::Lerp(counter + PlusGoldVec, counter, t);
        const engine::Color color = engine::Lerp(kLabelColor, AlphaColor, t);
        PlusGoldText->SetColor(color);
        PlusGoldText->Style().outlineColor = kLabelOutline.WithAlpha(color.a / 255.0f);
    }
    PlusGoldText->SetActive(false);

    // Read before the credit, as the count-up needs the old balance. The run receives the whole
    // sum at once; only the display climbs.
    const int64_t before = StageGameManager::AccessGameData().GameMoney;
    const int64_t after = before + totalgold;
    StageGameManager::PlusGold(totalgold);

    for (float t = 0; t < 1.0f;) {
        t = hurry_ ? 1.0f : Advance(t, co_await engine::NextFixedStep(), MoveGoldSpeed);
        // From 100 with 12 to add, t = 0.5 shows 106; fractions are cut off.
        SetCounter(before + int64_t(std::trunc(double(after - before) * t)));
    }
    // Ends on the run's real balance, which also takes in gold credited by others during the
    // count.
    UpdateGoldText();
}

void GoldUIManager::UpdateGoldText() {
    SetCounter(StageGameManager::AccessGameData().GameMoney);
}

engine::Vec2 GoldUIManager::CounterPosition() const {
    if (!MainGoldText) return {};
    const float scale = PixelsPerUnit();
    // Avoids dividing by zero when no usable scale exists; the node's own origin is returned
    // instead.
    if (scale <= 0.0f) return {};
    // The distance is in pixels and is brought back to node units: 300 pixels at a scale of 1.5
    // are 200 units.
    return (MainGoldText->WorldPosition() - WorldPosition()) * (1.0f / scale);
}

void GoldUIManager::EnsureLabels(size_t count) {
    while (TextList.size() < count) {
        GoldText& label = AddChild<GoldText>("GoldText");
        label.SetActive(false);
        TextList.push_back(&label);
    }
    // The total label stays on top of the flying amounts.
    PlusGoldText->SetSiblingIndex(int(Children().size()) - 1);
}

void GoldUIManager::SetCounter(int64_t gold) {
    if (MainGoldText) MainGoldText->SetText(std::string(SpriteCoinStr) + std::to_string(gold));
}
