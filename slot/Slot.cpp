/*
 * Keeps what a slot shows in step with the item it holds. Setting binds an item and looks up its
 * catalogue record; SettingCountText derives the counter texts from that record and the item's
 * counters, and SpinSetting refreshes them after advancing the item's turn.
 */
#include "slot/Slot.h"

#include <algorithm>
#include <utility>

#include "catalogue/ItemManager.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureRules.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "slot/PictureOrName.h"
#include "slot/Shake.h"

void Slot::Setting(std::shared_ptr<StageItemData> data) {
    StageItem = std::move(data);
    // Set together with StageItem, because SettingCountText checks only StageItem before it
    // dereferences record_.
    record_ = StageItem ? &ItemManager::Instance().GetItemData(StageItem->item) : nullptr;
    if (!StageItem) {
        image = emptyImage_ ? *emptyImage_ : ImageRef{};
        imageVisible = true;
        NameText.clear();
        ClearTexts();
        return;
    }
    ShowPictureOrName(*this, *record_);
    AddItem.clear();
    SettingCountText();
}

bool Slot::ShowsOneOf(const std::vector<Item>& items) const {
    return StageItem && std::find(items.begin(), items.end(), StageItem->item) != items.end();
}

void Slot::SettingCountText() {
    if (!StageItem) return;
    // When this rule holds, all three texts go blank, even a turn counter that only the destroy
    // event asks for.
    if (TreasureRules::Item_No_SpinEvent(AccessGameData(), StageItem->item)) {
        ClearTexts();
        return;
    }
    const SpinEventBase* spinEvent = record_->SpinEvent.get();
    const DestroyEventBase* destroyEvent = record_->DestroyEvent.get();
    const bool showTurn =
        (spinEvent && spinEvent->GetShowTurnFlag()) || (destroyEvent && destroyEvent->GetShowTurnFlag());
    const bool showStack = spinEvent && spinEvent->GetShowStackFlag();
    const bool showEternal = spinEvent && spinEvent->GetShowEternalFlag();
    // A counter nobody asks for becomes an empty string, so no number from an earlier item stays
    // behind.
    TurnText = showTurn ? std::to_string(StageItem->TurnIndex) : std::string();
    StackText = showStack ? std::to_string(StageItem->Stack) : std::string();
    EternalText = showEternal ? std::to_string(StageItem->EternalPlusGold) : std::string();
}

void Slot::Before_Spin_Setting() {
    Gold = 0;
    AddItem.clear();
}

void Slot::SpinSetting(int32_t x, int32_t y) {
    Show_X = x;
    Show_Y = y;
    if (!StageItem) return;
    // Comes before the texts are rebuilt, so they show the item's state after this call.
    StageItem->AddTurnIndex();
    SettingCountText();
}

void Slot::ClearTexts() {
    TurnText.clear();
    StackText.clear();
    EternalText.clear();
}

engine::Task Slot::ShakeAsync(std::vector<Slot*> slots, float shaketime) {
    std::vector<Vector2*> offsets;
    // The task writes through these pointers until its last step, so the slots must outlive it and
    // no entry may be null.
    for (Slot* slot : slots) offsets.push_back(&slot->ShakeOffset);
    return ShakeOffsets(std::move(offsets), shaketime);
}
