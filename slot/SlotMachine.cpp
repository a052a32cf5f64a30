/*
 * Runs one spin from the button press to the hand-over, and answers where things stand on the
 * grid. A press starts a coroutine that resets the slots, rolls the reels, normally scattering
 * items while they turn, then lets the effect phases act on the stopped grid, collects gold and
 * opens the next popup. Phases and collection share the slots' Gold, AddItem and StageItem and
 * reach them through GetSlot, which gives nullptr for a rolling reel, so the reels must have
 * stopped first. startSpin blocks a second press until the spin has finished.
 */
#include "slot/SlotMachine.h"

#include <algorithm>
#include <utility>

#include "catalogue/GameContent.h"
#include "catalogue/ItemData.h"
#include "rulecore/DestroyEventBase.h"
#include "rulecore/IRun.h"
#include "rulecore/RandomSources.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureRules.h"
#include "run/MathSystem.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "slot/GoldArithmetic.h"

namespace {

constexpr int32_t kSlotsPerReel = SlotReel::kSlotCount;
constexpr int32_t kPhysicalSlots = SlotMachine::Machine_X_Size * kSlotsPerReel;
// With this many owned items or fewer, the first slot of every reel stays empty.
constexpr size_t kFewItems = 9;
// The wait after each of the five reel starts plus the wait below make 5 x 0.02 + 0.15 = 0.25 s at
// least and 0.30 s at most, so items are placed well inside the first reel's 0.8 s roll. Raising
// them past 0.8 s would place items on slots already at rest.
constexpr float kReelStartMin = 0.02f;
constexpr float kReelStartMax = 0.03f;
constexpr float kPlaceAfterLastReel = 0.15f;
constexpr float kAfterCollection = 1.0f;

bool OnGrid(int32_t x, int32_t y) {
    return x >= 0 && x < SlotMachine::Machine_X_Size && y >= 0 && y < SlotMachine::Machine_Y_Size;
}

// The visible slots that `keep` accepts, in scan order.
template <typename Keep>
SlotList VisibleSlots(const SlotMachine& machine, Keep keep) {
    SlotList slots;
    for (int32_t x = 0; x < SlotMachine::Machine_X_Size; ++x) {
        for (int32_t y = 0; y < SlotMachine::Machine_Y_Size; ++y) {
            Slot* slot = machine.GetSlot(x, y);
            // A rolling reel yields no slots at all, so a query made during the roll silently
            // returns a shorter list instead of failing.
            if (slot && keep(*slot)) slots.push_back(slot);
        }
    }
    return slots;
}

// The spin effect of the item the slot shows, when it is of that kind; nullptr otherwise (also
// for an empty slot).
const SpinEventBase* SpinEventOfKind(const Slot& slot, SpinEvent kind) {
    const SpinEventBase* effect = slot.Record() ? slot.Record()->SpinEvent.get() : nullptr;
    return effect && effect->CheckSameSpinEvent(kind) ? effect : nullptr;
}

}  // namespace

SlotMachine::SlotMachine(IRun& run, engine::Scheduler& scheduler, const SlotViews& views,
                         const ImageRef& emptyImage)
    : run_(run), scheduler_(scheduler), views_(views) {
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        // Centres the five reels on zero: reel 0 stands at (0 - 2) * 200 = -400, reel 2 at 0 and
        // reel 4 at 400.
        const float reelX = (static_cast<float>(x) - (Machine_X_Size - 1) / 2.0f) * kReelSpacing;
        for (Slot& slot : Reels[x].Slots) {
            slot.PositionX = reelX;
            slot.SetEmptyImage(&emptyImage);
        }
    }
}

// ---- Grid queries ------------------------------------------------------------------------

Slot* SlotMachine::GetSlot(int32_t x, int32_t y) const {
    if (!OnGrid(x, y)) return nullptr;
    return Reels[x].ShownInRow(y);
}

SlotList SlotMachine::GetShowSlots() const {
    return VisibleSlots(*this, [](const Slot& slot) { return !slot.GetEmptyFlag(); });
}

SlotList SlotMachine::GetEmptySlots() const {
    return VisibleSlots(*this, [](const Slot& slot) { return slot.GetEmptyFlag(); });
}

SlotList SlotMachine::GetSpinEventSlots(SpinEvent kind) const {
    const StageGameData& run = run_.GameData();
    return VisibleSlots(*this, [&](const Slot& slot) {
        // The order of the two tests matters: an empty slot has no record, so the first test fails
        // and StageItem is not dereferenced.
        return SpinEventOfKind(slot, kind) && !TreasureRules::Item_No_SpinEvent(run, slot.StageItem->item);
    });
}

Slot* SlotMachine::FindSlotByStageItemData(const StageItemData& data) const {
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        for (int32_t y = 0; y < Machine_Y_Size; ++y) {
            Slot* slot = GetSlot(x, y);
            // Compares addresses, so two owned items of the same kind are told apart. An item that
            // sits out the spin, or rests outside the window, gives nullptr.
            if (slot && slot->StageItem.get() == &data) return slot;
        }
    }
    return nullptr;
}

SlotList SlotMachine::GetNearSlot(const Slot& slot) const {
    SlotList near;
    if (!OnGrid(slot.Show_X, slot.Show_Y)) return near;
    for (int32_t i = -1; i <= 1; ++i) {
        for (int32_t j = -1; j <= 1; ++j) {
            if (i == 0 && j == 0) continue;
            // GetSlot drops the coordinates that fall off the grid, so a corner slot has 3
            // neighbours, an edge slot 5 and an inner slot 8.
            if (Slot* neighbour = GetSlot(slot.Show_X + i, slot.Show_Y + j)) near.push_back(neighbour);
        }
    }
    return near;
}

SlotList SlotMachine::GetRowSlot(const Slot& slot) const {
    SlotList row;
    if (!OnGrid(slot.Show_X, slot.Show_Y)) return row;
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        if (x == slot.Show_X) continue;
        if (Slot* other = GetSlot(x, slot.Show_Y)) row.push_back(other);
    }
    return row;
}

SlotList SlotMachine::GetColumnSlot(const Slot& slot) const {
    SlotList column;
    if (!OnGrid(slot.Show_X, slot.Show_Y)) return column;
    for (int32_t y = 0; y < Machine_Y_Size; ++y) {
        if (y == slot.Show_Y) continue;
        if (Slot* other = GetSlot(slot.Show_X, y)) column.push_back(other);
    }
    return column;
}

Vector2 SlotMachine::SlotPosition(const Slot& slot) const {
    return {slot.PositionX, slot.PositionY};
}

// ---- Setup -------------------------------------------------------------------------------

void SlotMachine::Setting(std::vector<std::shared_ptr<StageItemData>>& items) {
    Place(items, {});
}

// Every physical slot has the index p = reel * 5 + slot. Few items stay off the first slot of
// each reel; the candidates are shuffled and item k goes to candidate k. With more items than
// slots, the owned list itself is shuffled (for good), so which ones sit out changes every spin.
void SlotMachine::Place(std::vector<std::shared_ptr<StageItemData>>& items,
                        const std::array<bool, kPhysicalSlots>& reserved) {
    const size_t count = items.size();
    std::vector<int32_t> candidates;
    candidates.reserve(kPhysicalSlots);
    for (int32_t reel = 0; reel < Machine_X_Size; ++reel) {
        for (int32_t index = 0; index < kSlotsPerReel; ++index) {
            const int32_t p = reel * kSlotsPerReel + index;
            // Must come before the slot is emptied, because a reserved slot already holds its
            // fixed item.
            if (reserved[p]) continue;
            Reels[reel].Slots[index].Setting(nullptr);
            // Skipped only after the slot was emptied above, so it does not keep last spin's item.
            // With 9 items or fewer this leaves 5 x 4 = 20 candidates, with more there are 25,
            // less the reserved ones in either case.
            if (index == 0 && count <= kFewItems) continue;
            candidates.push_back(p);
        }
    }
    MathSystem::Shuffle(candidates);
    if (count > static_cast<size_t>(kPhysicalSlots)) MathSystem::Shuffle(items);
    // Bounds the loop on both sides: spare candidates stay empty, and items beyond the last
    // candidate are not shown this spin.
    const size_t placed = std::min(count, candidates.size());
    for (size_t k = 0; k < placed; ++k) {
        // Undoes the index formula: p = 13 is reel 13 / 5 = 2, slot 13 % 5 = 3.
        const int32_t p = candidates[k];
        Reels[p / kSlotsPerReel].Slots[p % kSlotsPerReel].Setting(items[k]);
    }
}

void SlotMachine::Initial() {
    startSpin = false;
    for (SlotReel& reel : Reels) reel.Initial();
    TreasureSlotManager.SlotSetting();
}

void SlotMachine::Before_Spin_Setting() {
    for (SlotReel& reel : Reels) {
        // Covers all 25 physical slots and not just the visible 20, since a slot that rested
        // outside the window last time may stop inside it this time.
        for (Slot& slot : reel.Slots) slot.Before_Spin_Setting();
    }
    run_.BeforeSpinSetting();
}

void SlotMachine::SetNextPlacement(FixedPlacement placement) {
    // Replaces a placement that is still waiting, so the last call before the spin wins.
    nextPlacement_ = std::make_unique<FixedPlacement>(std::move(placement));
}

// ---- The spin ----------------------------------------------------------------------------

void SlotMachine::PressSpinBtn() {
    if (startSpin) return;
    startSpin = true;
    // Ends whatever still runs for the reels and the machine before the new spin starts on the
    // same owners, so that no older task moves a slot during this roll.
    for (SlotReel& reel : Reels) reel.tasks.StopAll();
    tasks.StopAll();
    spinTask_ = scheduler_.Start(tasks, SpinLogicAsync());
}

engine::Task SlotMachine::SpinLogicAsync() {
    // The effect objects belong to the content; holding it keeps every effect alive while its
    // step is suspended, even if new content were installed meanwhile.
    const std::shared_ptr<const GameContent> content = GameContent::Installed();
    Before_Spin_Setting();
    TreasureRules::Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(run_);
    co_await SpinAsync();
    co_await RunPhases();
    // Comes after all phases because they may still change a slot's gold or its item, and before
    // SpinFinish so that the saved run contains the gold just credited.
    co_await AddGold();
    Add_RarePercent();
    SpinFinish();
}

// Steps 1 to 30 of a spin, in their fixed order. Kinds whose effect classes do not exist yet
// simply find no sources.
engine::Task SlotMachine::RunPhases() {
    // Each phase looks for its sources only when the one before it has completed, so an item
    // removed, replaced or added by an earlier phase is already taken into account. Moving a line
    // therefore changes which items get to act.
    co_await RunPhase(SpinEvent::Near_Item_Gold);
    co_await TreasureRules::Treasure_Near_Item_Gold(*this);
    co_await RunPhase(SpinEvent::Near_Item_Near_Gold);
    co_await RunPhase(SpinEvent::Near_Item_Near_Gold_Multiple);
    co_await RunPhase(SpinEvent::Near_Slot_Near_Gold_Multiple);
    RunPhaseNow(SpinEvent::Turn_PlusGold);
    // This kind has two steps in a spin: its TurnEvent here and its Event further down among the
    // removing phases.
    co_await RunPhase(SpinEvent::Remove_NearItem_Turn_PlusItem, PhaseStep::TurnEvent);
    co_await RunPhase(SpinEvent::Add_Percent_Gold);
    co_await RunPhase(SpinEvent::Row_Item_Gold);
    RunPhaseNow(SpinEvent::Inven_Item_Plus_Gold);
    co_await RunPhase(SpinEvent::AddItem);
    TreasureRules::Item_Choice_Remove_Add_Item(run_);
    co_await RunPhase(SpinEvent::Add_Percent_Item);
    co_await RunPhase(SpinEvent::Turn_ChangeItem);
    co_await RunPhase(SpinEvent::No_Near_Empty_Slot_RemoveSelf);
    co_await RunPhase(SpinEvent::AddItem_Turn_RemoveSelf);
    co_await RunPhase(SpinEvent::RemoveSelf_NearItem);
    co_await RunPhase(SpinEvent::Remove_NearItem);
    co_await RunPhase(SpinEvent::Remove_NearItem_Turn_PlusItem);
    co_await RunPhase(SpinEvent::Remove_NearItem_And_Plus_Specific_Item);
    co_await RunPhase(SpinEvent::Remove_NearItem_Add_Eternal_Gold);
    co_await RunPhase(SpinEvent::Remove_NearItem_Stack_Add_Eternal_Gold);
    co_await RunPhase(SpinEvent::Remove_NearItem_And_PlusGold);
    co_await RunPhase(SpinEvent::Remove_NearItem_And_Plus_Gold_Multiple_Column);
    co_await RunPhase(SpinEvent::Remove_NearItem_And_PlusItem);
    co_await RunPhase(SpinEvent::Remove_NearItem_And_Plus_Random_Item);
    co_await RunPhase(SpinEvent::Remove_NearItem_Stack_PlusItem);
    co_await RunPhase(SpinEvent::Remove_NearItem_Stack_PlusGold);
    co_await RunPhase(SpinEvent::Remove_NearItem_Stack_PlusTreasure);
    co_await RunPhase(SpinEvent::Remove_NearItem_Stack_Near_Item_Near_Gold);
    co_await RunPhase(SpinEvent::Turn_RemoveSelf);
    co_await TreasureRules::Turn_Remove(run_);
    co_await TreasureRules::Treasure_Percent_RemoveSelf(*this);
    // These two kinds run last, so whatever they put on the grid can no longer act in a phase
    // above during this spin, but the gold collection still sees it.
    co_await RunPhase(SpinEvent::Change_Percent_Item);
    co_await RunPhase(SpinEvent::Change_Percent_Near_Item);
}

engine::Task SlotMachine::RunPhase(SpinEvent kind, PhaseStep step) {
    // The list holds slots, not items. An item that appears during the phase on a slot outside the
    // list gets no turn, while one that replaced a listed slot's item does if it has an effect of
    // the same kind.
    const SlotList sources = GetSpinEventSlots(kind);
    for (Slot* source : sources) {
        // The item is read again at its turn: an earlier source may have removed or replaced it.
        const SpinEventBase* effect = SpinEventOfKind(*source, kind);
        if (!effect) continue;
        SpinEventCall call{run_, *this, *source, source->StageItem};
        if (step == PhaseStep::Event) {
            co_await effect->Event(std::move(call));
        } else {
            co_await effect->TurnEvent(std::move(call));
        }
    }
}

// The same rule as RunPhase, but each effect finishes inside the call. That lets Add_RarePercent,
// which is no coroutine, use it too.
void SlotMachine::RunPhaseNow(SpinEvent kind) {
    for (Slot* source : GetSpinEventSlots(kind)) {
        if (const SpinEventBase* effect = SpinEventOfKind(*source, kind)) {
            effect->EventNow(SpinEventCall{run_, *this, *source, source->StageItem});
        }
    }
}

engine::Task SlotMachine::SpinAsync() {
    // Moving it out clears the member, so the following spin goes back to scattering the owned
    // items.
    std::unique_ptr<FixedPlacement> placement = std::move(nextPlacement_);
    if (placement && !placement->fixed.empty()) {
        ShowFixedPlacement(std::move(*placement));
        RecordStopPositions();
        co_return;
    }
    std::array<engine::TaskHandle, Machine_X_Size> rolls;
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        rolls[x] = scheduler_.Start(Reels[x].tasks, Reels[x].Spin());
        co_await engine::Wait(RandomSources::Engine().Range(kReelStartMin, kReelStartMax));
    }
    co_await engine::Wait(kPlaceAfterLastReel);
    // Placed while the reels still roll: which slot of a reel ends outside the window, and with
    // it which item sits this spin out, is only decided when that reel stops.
    Setting(placement ? placement->scattered : run_.GameData().HaveItems);
    // Each handle completes only when its reel has stopped and settled. Recording earlier would
    // skip a rolling reel, and its slots would keep the coordinates of an earlier spin, from which
    // neighbours are looked up.
    for (const engine::TaskHandle& roll : rolls) co_await roll;
    RecordStopPositions();
}

void SlotMachine::ShowFixedPlacement(FixedPlacement placement) {
    std::array<bool, kPhysicalSlots> reserved{};
    for (SlotReel& reel : Reels) {
        for (Slot& slot : reel.Slots) slot.Setting(nullptr);
    }
    for (FixedPlacement::Entry& entry : placement.fixed) {
        Slot* slot = GetSlot(entry.x, entry.y);
        // An entry off the grid is dropped, and its item is not shown this spin.
        if (!slot) continue;
        SlotReel& reel = Reels[entry.x];
        // After a roll any physical slot may rest in a row, so the index is taken from the slot's
        // address. Before the first roll, row 2 of reel 1 shows Slots[3], which reserves p = 1 * 5
        // + 3 = 8.
        const auto index = static_cast<int32_t>(slot - reel.Slots.data());
        reserved[entry.x * kSlotsPerReel + index] = true;
        slot->Setting(std::move(entry.item));
    }
    Place(placement.scattered, reserved);
}

void SlotMachine::RecordStopPositions() {
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        for (int32_t y = 0; y < Machine_Y_Size; ++y) {
            if (Slot* slot = GetSlot(x, y)) slot->SpinSetting(x, y);
        }
    }
    TreasureSlotManager.SpinSetting();
}

// Step 31: every visible item's gold is computed once and put on its slot, the treasures add
// theirs, and the whole list goes to the gold counter, which credits it.
engine::Task SlotMachine::AddGold() {
    std::vector<UpGoldClass> golds;
    std::vector<UpItemClass> items;
    int32_t total = 0;
    for (int32_t x = 0; x < Machine_X_Size; ++x) {
        for (int32_t y = 0; y < Machine_Y_Size; ++y) {
            Slot* slot = GetSlot(x, y);
            if (!slot) continue;
            // The flag keeps an item's own gold from being added a second time. The result joins
            // what effects left on the slot: 3 left there and 5 from the item give one entry of 8.
            if (slot->StageItem && !slot->StageItem->GetGoldFlag) {
                const int32_t gold = slot->StageItem->GetGold(run_.GameData());
                slot->StageItem->GetGoldFlag = true;
                slot->Gold = AddGoldSaturated(slot->Gold, gold);
            }
            const Vector2 position = SlotPosition(*slot);
            // Tests the slot and not the item, so gold left on a slot that has since been emptied
            // is still paid. A negative amount passes as well; only zero is left out.
            if (slot->Gold != 0) {
                golds.push_back({slot->Gold, position, true, x, y, Treasure::Null});
                total = AddGoldSaturated(total, slot->Gold);
            }
            for (const Item item : slot->AddItem)
                items.push_back({item, position, true, x, y, Treasure::Null});
        }
    }
    // Receives the grid's total without any treasure gold, and must run before the loop below,
    // which picks up and clears the gold held by each treasure.
    TreasureRules::GoldCollection(run_, total);
    for (const std::shared_ptr<StageTreasureData>& treasure : run_.GameData().HaveTreasures) {
        // Taking the amount and zeroing it in one step prevents the next collection from paying it
        // again. A treasure without a cell in the row is still paid, but with a zero position
        // marked as not valid; -1, -1 says that the entry belongs to no grid slot.
        const int32_t gold = std::exchange(treasure->Gold, 0);
        const TreasureSlot* cell = TreasureSlotManager.GetTreasureSlot(*treasure);
        const Vector2 position = cell ? cell->Position : Vector2{};
        if (gold != 0) golds.push_back({gold, position, cell != nullptr, -1, -1, treasure->treasure});
        std::vector<Item> shown;
        for (const Item item : treasure->PlusItems) {
            // Each kind of item is listed once per treasure: A, A, B gives two entries. The slots'
            // AddItem lists above keep their duplicates.
            if (std::find(shown.begin(), shown.end(), item) != shown.end()) continue;
            shown.push_back(item);
            items.push_back({item, position, cell != nullptr, -1, -1, treasure->treasure});
        }
    }
    // One after the other: the items start only when the gold has finished, and the spin then
    // rests for a further second.
    co_await views_.gold->UpGoldAsync(std::move(golds));
    co_await views_.items->UpItemAsync(std::move(items));
    co_await engine::Wait(kAfterCollection);
}

void SlotMachine::Add_RarePercent() {
    RunPhaseNow(SpinEvent::Add_RarePercent);
    TreasureRules::Item_Add_RarePercent(run_, GetShowSlots());
}

void SlotMachine::SpinFinish() {
    StageGameData& run = run_.GameData();
    // Comes first so that the turn check and the save below both work on the run as this call
    // leaves it.
    run.GameSpin();
    bool last = false;
    if (run_.GetTurnChangeFlag(last)) {
        popups_->OpenTaxPopup(last);
    } else {
        popups_->OpenSelectItem(nullptr);
    }
    views_.saver->SaveRun(run);
    // Cleared before the listeners run, so they already see GetNowSpinFlag() as false.
    startSpin = false;
    SpinFinishEvent.Raise();
}

// ---- Destroy flow ------------------------------------------------------------------------

void SlotMachine::DestroyEvent(Slot& slot) {
    // This copy keeps the item alive after the slot lets go of it; the rules and the last words
    // below still read it. On an empty slot nothing happens, so destroying twice plays the last
    // words once.
    const std::shared_ptr<StageItemData> item = slot.StageItem;
    if (!item) return;
    const float multiple = item->Multiple;
    // Emptied before any rule or effect runs, so they find the slot free and can put something new
    // on it. Multiple is read beforehand to hand on the value the item had on the grid.
    slot.Setting(nullptr);
    TreasureRules::GridDestroyBeforeLastWords(run_, slot, item->item);
    if (const DestroyEventBase* effect = item->GetDestroyEvent()) {
        effect->Event(DestroyEventCall{run_, *this, slot, item, multiple});
    }
    TreasureRules::GridDestroyAfterLastWords(run_, slot, item->item);
}
