/*
 * Drives a run from scene start to saving. Start prepares the slots, builds the draw pools for the
 * current job and then begins a new run or puts a saved one back on screen. The run's data lives
 * behind AccessGameData, and the methods here change it together with the slots and views that
 * show it. Tax questions go to the balance data with the run's difficulty and spin count, and
 * offers combine the pools with that data's rarity tables. MustRareItem carries guaranteed
 * rarities from the rules to the next item offer and is emptied before each spin.
 */
#include "controller/StageGameManager.h"

#include <algorithm>
#include <utility>

#include "catalogue/BalanceManager.h"
#include "catalogue/GameContent.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureManager.h"
#include "online/AnalysticManager.h"
#include "rulecore/RandomSources.h"
#include "rulecore/TreasureRules.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "run/DescriptionBuilder.h"
#include "run/MathSystem.h"
#include "run/OfferDraw.h"
#include "slot/GoldArithmetic.h"
#include "slot/Slot.h"

namespace {

const BalanceData& Balance() {
    return BalanceManager::Instance().BalanceData;
}

// Token identifiers are counters, not items, and never part of an offer.
bool IsToken(Item item) {
    return item == Item::SpinItem || item == Item::RemoveItem || item == Item::SpaceItem;
}

// The row of a per-period balance table; an empty row past its end.
template <typename Row>
Row PeriodRow(const std::vector<Row>& table, int32_t period) {
    // A negative period becomes a huge index through the cast, so it gives an empty row too.
    const auto index = static_cast<size_t>(period);
    return index < table.size() ? table[index] : Row{};
}

std::vector<Treasure> OwnedTreasures(const StageGameData& run) {
    std::vector<Treasure> owned;
    for (const auto& treasure : run.HaveTreasures) owned.push_back(treasure->treasure);
    return owned;
}

template <typename Pools, typename Record>
void AddToPool(Pools& pools, const Record& record, auto identifier, Job job) {
    // Looking up the pool before the checks creates an entry for the rarity even when the record
    // is then filtered out, so a pool can exist and be empty.
    std::vector<decltype(identifier)>& pool = pools[record.Rare];
    if (!record.GachaFlag) return;
    if (record.JobLimitFlag && record.JobLimit.job != job) return;
    pool.push_back(identifier);
}

}  // namespace

StageGameManager::StageGameManager(engine::Scheduler& scheduler, const SlotViews& views)
    : SlotMachine(*this, scheduler, views, NullImage), scheduler_(scheduler), views_(views) {}

// The popups are kept by address, so they must outlive their use here. The slot machine gets the
// same object so that both report to one place.
void StageGameManager::SetPopups(IRunPopups& popups) {
    popups_ = &popups;
    SlotMachine.SetPopups(popups);
}

StageGameData& StageGameManager::AccessGameData() {
    return ::AccessGameData();
}

// One profile per thread, like the run (run/StageGameData.h).
PlayerData& StageGameManager::AccessPlayerData() {
    thread_local PlayerData playerData;
    return playerData;
}

const std::map<Job, JobData>& StageGameManager::JobDatas() {
    // Reads through the installed content, so CheckContent must have succeeded before this is
    // called.
    return GameContent::Installed()->JobDatas;
}

// ---- Scene start -------------------------------------------------------------------------

bool StageGameManager::CheckContent() {
    if (GameContent::IsInstalled()) return true;
    popups_->OpenIntroScene();
    return false;
}

// Initial comes first because both ways of starting a run look for empty slots. A run with a
// SpinCount below 1 is reset, not resumed, even if it holds items. The pools are built from NowJob
// before that reset, so they match the new run only as long as Reset keeps NowJob.
void StageGameManager::Start() {
    SlotMachine.Initial();
    popups_->PlayBGM(BGM::Main);
    BuildDrawPools();
    if (AccessGameData().SpinCount < 1) {
        StartNewRun();
    } else {
        ResumeRun();
    }
    SlotMachine.TreasureSlotManager.SlotSetting();
}

void StageGameManager::BuildDrawPools() {
    const Job job = AccessGameData().NowJob;
    GachaItemDatas.clear();
    GachaTreasureDatas.clear();
    for (const auto& [item, record] : ItemManager::Instance().ItemDatas) {
        if (IsToken(item)) continue;
        AddToPool(GachaItemDatas, record, item, job);
    }
    // TreasureDatas is a sorted map, so the pools list treasures in identifier order whatever
    // order they were loaded in.
    for (const auto& [treasure, record] : TreasureManager::Instance().TreasureDatas) {
        AddToPool(GachaTreasureDatas, record, treasure, job);
    }
}

void StageGameManager::StartNewRun() {
    StageGameData& run = AccessGameData();
    run.Reset();
    // at throws when the content has no record for the job.
    const JobData& job = JobDatas().at(run.NowJob);
    if (const std::string_view prefix = AnalysticManager::JobPrefix(job.job); !prefix.empty()) {
        AnalysticManager::AnalysticStr(std::string(prefix) + "_Start");
    }
    GiveStartContent(job);
    const PlayerData& profile = AccessPlayerData();
    if (!profile.GetJobStoryFlags(job.job) || profile.StoryRePlayFlag) popups_->OpenStartStory(job);
    if (const std::string_view suffix = AnalysticManager::DifficultySuffix(run.NowStageDifficulty);
        !suffix.empty()) {
        AnalysticManager::AnalysticStr("Start_" + std::string(suffix));
    }
    // Although IsToken lists SpaceItem, AddItem has no counter for it: it becomes a real item that
    // is put in an empty slot, if there is one.
    if (run.NowStageDifficulty == StageDifficulty::Hard) AddItem(Item::SpaceItem, nullptr, false);
    popups_->OpenTaxGreeting(job);
}

void StageGameManager::GiveStartContent(const JobData& job) {
    // The false flags keep gifts from counting as experience for adding items or treasures.
    for (const Item item : job.StartItems) AddItem(item, nullptr, false);
    for (const Treasure treasure : job.StartTreasures) AddTresaure(treasure, false);
}

void StageGameManager::ResumeRun() {
    StageGameData& run = AccessGameData();
    // Held items fill the empty slots in list order: with three items the first three empty slots
    // are used. Items beyond the number of empty slots stay in the run without being shown.
    const SlotList empty = SlotMachine.GetEmptySlots();
    const size_t shown = std::min(empty.size(), run.HaveItems.size());
    for (size_t i = 0; i < shown; ++i) empty[i]->Setting(run.HaveItems[i]);
    switch (run.State) {
        case GameState::SelectItem:
            // The popup receives the address of the saved state inside the run, so it works on the
            // stored selection and no new offer is drawn here.
            popups_->OpenSelectItem(&run.StateData.Select_Item);
            break;
        case GameState::SelectTreasure:
            popups_->OpenSelectTreasure(&run.StateData.Select_Treasure);
            break;
        case GameState::PayTax: {
            bool last = false;
            // This call also fills last. No popup opens if the spin count is not at a tax turn.
            if (GetTurnChangeFlag(last)) popups_->OpenTaxPopup(last);
            break;
        }
        case GameState::Main:
            break;
    }
    views_.gold->UpdateGoldText();
}

// ---- Items and treasures -----------------------------------------------------------------

Slot* StageGameManager::AddItem(Item item, Slot* slot, bool ExperienceFlag) {
    StageGameData& run = AccessGameData();
    // These two tokens only raise a counter: no instance, experience or rule follows. The result
    // is then nullptr, as it is for an item that found no slot, so nullptr does not mean the item
    // was refused.
    if (item == Item::RemoveItem) {
        ++run.Remove_Item;
        return nullptr;
    }
    if (item == Item::SpinItem) {
        ++run.Spin_Item;
        return nullptr;
    }
    auto data = std::make_shared<StageItemData>(item);
    if (ExperienceFlag) run.AddExperienceCount(ExperienceAct::Item_Add);
    // Runs before the item reaches a slot or HaveItems, so the rule sees the run without it.
    TreasureRules::If_Item_Add_Plus_Gold(*this, item);

    Slot* target = nullptr;
    // An occupied slot passed by the caller is not replaced by a random one; the item then joins
    // the run without a slot. The random engine is used only when no slot was passed and an empty
    // one exists, which matters for repeatable draws.
    if (slot) {
        if (slot->GetEmptyFlag()) target = slot;
    } else if (const SlotList empty = SlotMachine.GetEmptySlots(); !empty.empty()) {
        target =
            empty[static_cast<size_t>(RandomSources::Engine().Range(0, static_cast<int32_t>(empty.size())))];
    }
    // The slot and the run share one instance. The slot must be set first, because the next line
    // moves the pointer away.
    if (target) target->Setting(data);
    run.AddHaveItem(std::move(data));
    return target;
}

std::shared_ptr<StageTreasureData> StageGameManager::AddTresaure(Treasure treasure, bool ExperienceFlag) {
    StageGameData& run = AccessGameData();
    // A treasure can be held once; a duplicate returns nullptr and changes nothing.
    if (run.FindTreasure(treasure)) return nullptr;
    std::shared_ptr<StageTreasureData> data = StageTreasureData::Create(treasure, run);
    const TreasureSpinEventBase* effect = data->GetSpinEvent();
    // The rule runs before the treasure joins HaveTreasures, so items it adds are handled while
    // the run does not yet list this treasure.
    if (effect && effect->CheckSameSpinEvent(TreasureSpinEvent::Add_Item)) {
        TreasureRules::Add_Item(*this, *data);
    }
    run.AddHaveTreasure(data);
    if (ExperienceFlag) run.AddExperienceCount(ExperienceAct::Treasure_Add);
    SlotMachine.TreasureSlotManager.SlotSetting();
    return data;
}

// `data` is held by value: a caller may pass the very pointer a slot holds, and emptying the
// slot must not free the instance while it is still being removed.
void StageGameManager::DestroyItem(std::shared_ptr<StageItemData> data, bool eventFlag) {
    if (!data) return;
    StageGameData& run = AccessGameData();
    // An item can be held without a slot. The slot events are then skipped, but it still counts as
    // removed and leaves the run.
    Slot* slot = SlotMachine.FindSlotByStageItemData(*data);
    run.AddExperienceCount(ExperienceAct::Item_Remove);
    if (slot) {
        // With eventFlag the treasure rules run on both sides of the slot's destroy event; without
        // it the slot is just emptied.
        if (eventFlag) {
            TreasureRules::ItemDestroyedBefore(*this, data->item);
            SlotMachine.DestroyEvent(*slot);
            TreasureRules::ItemDestroyedAfter(*this);
        } else {
            slot->Setting(nullptr);
        }
    }
    // Removal waits until the events are done, so the rules above still find the item in the run.
    // The rule below runs after it, with or without eventFlag.
    run.RemoveHaveItem(*data);
    TreasureRules::All_Item_Destroy_Plus_Stack_Spin_Gold_RemoveEvent(*this);
}

// The pointer is taken by value so that the coroutine keeps the treasure alive while it is
// suspended. The treasure leaves the run only after its destroy event has finished, and the last
// wait gives control back a frame after the slots were refreshed.
engine::Task StageGameManager::DestroyTreasure(std::shared_ptr<StageTreasureData> data) {
    if (!data) co_return;
    co_await TreasureRules::DestroyTreasureEvent(*this, data);
    AccessGameData().RemoveHaveTreasure(*data);
    SlotMachine.TreasureSlotManager.SlotSetting();
    co_await engine::NextFrame();
}

// Repeats add up until an offer or the next spin clears the list; a count of zero or less adds
// nothing.
void StageGameManager::AddMustRareItem(ItemRare rare, int32_t count) {
    for (int32_t i = 0; i < count; ++i) MustRareItem.push_back(rare);
}

void StageGameManager::BeforeSpinSetting() {
    StageGameData& run = AccessGameData();
    for (const auto& item : run.HaveItems) item->Before_Spin_Setting();
    for (const auto& treasure : run.HaveTreasures) treasure->Before_Spin_Setting();
    // Guarantees left over from the previous spin must not reach the offer after this one.
    MustRareItem.clear();
}

void StageGameManager::PressSpinBtn() {
    // A press during a spin is ignored before the experience is counted, so repeated presses do
    // not add to it.
    if (SlotMachine.GetNowSpinFlag()) return;
    AccessGameData().AddExperienceCount(ExperienceAct::Spin);
    SlotMachine.PressSpinBtn();
}

// ---- Tax schedule ------------------------------------------------------------------------

bool StageGameManager::GetTurnChangeFlag() const {
    return Balance().IsTaxTurn(AccessGameData().SpinCount);
}

bool StageGameManager::GetTurnChangeFlag(bool& last) const {
    const StageGameData& run = AccessGameData();
    // last is written whatever the result, so it has to be read together with the returned flag.
    last = Balance().IsLastTaxTurn(run.NowStageDifficulty, run.SpinCount);
    return Balance().IsTaxTurn(run.SpinCount);
}

int32_t StageGameManager::GetLastTaxTurn() const {
    return Balance().GetSpinsToNextTaxTurn(AccessGameData().SpinCount);
}

int32_t StageGameManager::GetTurn() const {
    return GetTurn(AccessGameData().SpinCount);
}

int32_t StageGameManager::GetTurn(int32_t spinCount) const {
    return Balance().GetTaxPeriod(AccessGameData().NowStageDifficulty, spinCount);
}

void StageGameManager::ChangeTurnEvent() {
    ++AccessGameData().AdsSpinCount;
}

int32_t StageGameManager::GetTaxGold(int32_t turn) const {
    return Balance().GetTaxGold(AccessGameData().NowStageDifficulty, turn);
}

// Takes the period of the spin before the current count: with SpinCount 10 it asks for the period
// of 9. GetTax_RandomItems shifts the same way, so the tax and its offer belong to the same
// period.
int32_t StageGameManager::GetTaxGold() const {
    return GetTaxGold(GetTurn(AccessGameData().SpinCount - 1));
}

// ---- Draws -------------------------------------------------------------------------------

Item StageGameManager::GetRandomItem(const std::vector<Item>& items) const {
    if (items.empty()) return Item::Null;
    const ItemManager& catalogue = ItemManager::Instance();
    RareWeights weights;
    // Each rarity is entered once, in order of first appearance, so three Normal items and one of
    // another rarity give two weights, not four. The number of items of a rarity therefore does
    // not raise its chance. A rarity without a configured weight gets 0.
    for (const Item item : items) {
        const ItemRare rare = catalogue.GetItemData(item).Rare;
        if (FindRareWeight(weights, rare)) continue;
        weights.emplace_back(rare, FindRareWeight(Balance().Random_Rare_Percent, rare).value_or(0.0f));
    }
    const ItemRare rare = MathSystem::GetRandomValue(weights);
    std::vector<Item> ofRare;
    for (const Item item : items) {
        if (catalogue.GetItemData(item).Rare == rare) ofRare.push_back(item);
    }
    // A weighted pick can fall on no listed rarity only through rounding; the first one stands in.
    if (ofRare.empty()) return items.front();
    return MathSystem::GetRandom(ofRare);
}

std::vector<Item> StageGameManager::GetTurn_RandomItems(int32_t count) {
    StageGameData& run = AccessGameData();
    // PeriodRow returns a copy, so the multiplications below leave the balance table unchanged.
    RareWeights weights = PeriodRow(Balance().Stage_ItemRare_Gacha_Percent, GetTurn());
    for (auto& [rare, weight] : weights) {
        const auto factor = run.MultipleRarePercet.find(rare);
        // A weight of 10 with a factor of 2 becomes 20; rarities without a factor keep their
        // weight.
        if (factor != run.MultipleRarePercet.end()) weight *= factor->second;
    }
    // Multipliers and guarantees serve a single offer, so a second call draws with the plain
    // weights.
    run.MultipleRarePercet.clear();
    std::vector<Item> offer = OfferDraw::Items(GachaItemDatas, MustRareItem, weights, count);
    MustRareItem.clear();
    return offer;
}

std::vector<Item> StageGameManager::GetTax_RandomItems(int32_t count) {
    StageGameData& run = AccessGameData();
    const std::vector<ItemRare> taxRarities = PeriodRow(Balance().Tax_Gacha_Rare, GetTurn(run.SpinCount - 1));
    // The multipliers are dropped without being applied, since this offer follows fixed rarities
    // instead of weights.
    run.MultipleRarePercet.clear();
    // Guaranteed rarities first; the tax list is read from its start whatever their number.
    const auto wanted = static_cast<size_t>(std::max(count, 0));
    // With count 3, one guarantee and a tax row of three, the offer takes the guarantee and the
    // first two tax rarities. With a tax row of one it asks for just two items, and a negative
    // count asks for none.
    const size_t guaranteed = std::min(wanted, MustRareItem.size());
    std::vector<ItemRare> rarities(MustRareItem.begin(),
                                   MustRareItem.begin() + static_cast<std::ptrdiff_t>(guaranteed));
    const size_t fromTax = std::min(wanted - guaranteed, taxRarities.size());
    rarities.insert(rarities.end(), taxRarities.begin(),
                    taxRarities.begin() + static_cast<std::ptrdiff_t>(fromTax));
    // MustRareItem stays: a redraw of this offer starts with the same guarantees.
    return OfferDraw::Items(GachaItemDatas, rarities, {}, static_cast<int32_t>(rarities.size()));
}

std::vector<Treasure> StageGameManager::GetRandomTreasures(int32_t count) {
    // Uses the period of the current spin count, without the step back that the tax offer makes.
    // An empty weight row is passed on as it is.
    const RareWeights weights = PeriodRow(Balance().Stage_TreasureRare_Gacha_Percent, GetTurn());
    return OfferDraw::Treasures(GachaTreasureDatas, OwnedTreasures(AccessGameData()), weights, count);
}

// Here the caller fixes the rarity, so the period and its weights play no part.
std::vector<Treasure> StageGameManager::GetRandomTreasures(int32_t count, ItemRare rare) {
    return OfferDraw::Treasures(GachaTreasureDatas, OwnedTreasures(AccessGameData()), rare, count);
}

// ---- Descriptions ------------------------------------------------------------------------

std::string StageGameManager::CombineDescription(std::string_view text, bool SizeFlag) {
    return ::CombineDescription(text, SizeFlag);
}

// ---- Gold --------------------------------------------------------------------------------

void StageGameManager::PlusGold(int32_t gold) {
    // Changes the balance without touching the view; PlusGoldShow does the opposite, so a visible
    // gain needs both calls.
    if (gold != 0) AccessGameData().GameMoney = AddGoldSaturated(AccessGameData().GameMoney, gold);
}

void StageGameManager::PlusGoldShow(int32_t gold) {
    if (gold != 0) views_.gold->ShowTotalGold(gold);
}

void StageGameManager::MinusGold(int32_t gold) {
    // The gold text is not refreshed here.
    StageGameData& run = AccessGameData();
    run.GameMoney = SubtractGoldSaturated(run.GameMoney, gold);
}

void StageGameManager::SaveRun() {
    // Hands over the live run itself, so changes meant for the save must be made before this call.
    views_.saver->SaveRun(AccessGameData());
}
