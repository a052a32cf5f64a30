#include "presentation/TutorialBase.h"

#include "catalogue/ItemManager.h"
#include "presentation/EffectManager.h"
#include "presentation/GoldUIManager.h"
#include "presentation/SlotView.h"
#include "rulecore/MinMaxClass.h"
#include "run/StageItemData.h"

#include <algorithm>
#include <memory>

// ---- A page --------------------------------------------------------------------------------

TutorialBase::TutorialBase(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Stretched());
}

void TutorialBase::Initial(std::function<void()> _FinishAct) {
    index = 0;
    FinishAct = std::move(_FinishAct);
    for (TutorialIndex* step : IndexList) step->Setting([this] { NextIndex(); });
}

void TutorialBase::Off() {
    SetActive(false);
}

void TutorialBase::On() {
    SetActive(true);
    ShowStep();
}

void TutorialBase::ShowStep() {
    for (size_t i = 0; i < IndexList.size(); ++i)
        if (int(i) != index) IndexList[i]->Off();
    if (index < int(IndexList.size())) IndexList[size_t(index)]->On();
}

void TutorialBase::NextIndex() {
    ++index;
    if (index < int(IndexList.size())) {
        ShowStep();
    } else if (FinishAct) {
        FinishAct();
    }
}

// ---- The scripted spin ---------------------------------------------------------------------

TutorialWaitBase::TutorialWaitBase(engine::Scheduler& scheduler, Machine& machine_,
                                   std::function<SlotView*(const Slot&)> viewOf, GoldUIManager& gold,
                                   std::string name)
    : TutorialBase(std::move(name)),
      machine(machine_),
      scheduler_(scheduler),
      viewOf_(std::move(viewOf)),
      gold_(gold) {}

TutorialWaitBase::~TutorialWaitBase() {
    tasks_.StopAll();
}

void TutorialWaitBase::On() {
    TutorialBase::On();
    tasks_.StopAll();
    scheduler_.Start(tasks_, ScriptedSpin());
}

void TutorialWaitBase::NextIndex() {
    if (spinning_) return;
    TutorialBase::NextIndex();
}

// Every reel that has started moves on, one fixed step at a time, for `seconds`.
engine::Task TutorialWaitBase::Roll(float seconds) {
    for (float rolled = 0; rolled < seconds;) {
        const float step = co_await engine::NextFixedStep();
        rolled += step;
        for (SlotReel& reel : machine)
            if (reel.spin) reel.SlotMove(step);
    }
}

void TutorialWaitBase::PlacePictures() {
    for (SlotReel& reel : machine) {
        for (Slot& slot : reel.Slots)
            slot.Setting(Null == Item::Null ? nullptr : std::make_shared<StageItemData>(Null));
    }
    if (Slot* key = KeySlot()) key->Setting(std::make_shared<StageItemData>(Key));
    if (Slot* box = BoxSlot()) box->Setting(std::make_shared<StageItemData>(Box));
}

engine::Task TutorialWaitBase::ScriptedSpin() {
    spinning_ = true;
    const MinMaxClass betweenReels{0.02f, 0.04f};
    // 1. The reels start one after another.
    for (SlotReel& reel : machine) {
        reel.nowSpinSpeed = reel.Speed.GetRanValue();
        reel.Showslot.fill(nullptr);
        reel.spin = true;
        co_await Roll(betweenReels.GetRanValue());
    }
    // 2.-3. Then where they will stop is decided and the pictures are put on: nothing but the key
    // and the box.
    co_await Roll(0.15f);
    for (SlotReel& reel : machine) static_cast<void>(reel.RandomPosition(false));  // decides only
    PlacePictures();
    // 4. They run on together.
    for (float progress = 0; progress < 1.0f;) {
        const float step = co_await engine::NextFixedStep();
        progress += step * kRunSpeed;
        for (SlotReel& reel : machine) reel.SlotMove(step);
    }
    // 5. And stop together. The stop settles each reel on the slots its roll has reached, so the
    // pictures go onto the slots that will rest under the key's and the box's rows.
    for (SlotReel& reel : machine) static_cast<void>(reel.RandomPosition(false));  // decides only
    PlacePictures();
    for (SlotReel& reel : machine) scheduler_.Start(reel.tasks, reel.RandomPosition(true));
    co_await engine::WaitUntil([this] {
        return std::none_of(machine.begin(), machine.end(), [](const SlotReel& reel) { return reel.spin; });
    });
    // 6. The key and the box shake together.
    Slot* key = KeySlot();
    Slot* box = BoxSlot();
    float shake = 0;
    if (EffectManager* effects = EffectManager::Instance()) {
        const auto play = [&](Slot* slot) {
            SlotView* view = slot ? viewOf_(*slot) : nullptr;
            return view ? effects->Play(Effect::Shake, view->Body()) : 0.0f;
        };
        shake = std::max(play(key), play(box));
    }
    if (shake > 0) co_await engine::Wait(shake);
    // 7. The key opens the box: both go, and 10 gold rise from where the box stood.
    UpGoldClass gain;
    gain.Gold = 10;
    if (box) gain.StartPos = {box->PositionX, box->PositionY};
    if (key) key->Setting(nullptr);
    if (box) box->Setting(nullptr);
    std::vector<UpGoldClass> gains;  // (a braced list here trips the compiler's coroutine frame)
    gains.push_back(gain);
    co_await gold_.UpGoldAsync(std::move(gains));
    co_await engine::WaitUntil([this] { return gold_.RunningCountUps() == 0; });
    // 8. On to the next step.
    spinning_ = false;
    TutorialBase::NextIndex();
}

// ---- The sample offer ----------------------------------------------------------------------

void TutorialSpinBase::On() {
    for (size_t i = 0; i < Box.size(); ++i) {
        if (i >= Datas.size()) {
            Box[i]->SetActive(false);
            continue;
        }
        Box[i]->Setting(ItemManager::Instance().GetItemData(Datas[i]), {});
        Box[i]->btn->SetActive(false);  // a sample: nothing to take
    }
    TutorialBase::On();
}
