#pragma once
// The controller of the game scene. It starts or resumes the run when the scene opens, builds the
// offers' draw pools, adds and removes items and treasures, answers the tax-schedule questions,
// draws the offers and moves gold in and out of the run. The spin itself belongs to the machine.
//
// The run state and the player profile are process-wide (AccessGameData, AccessPlayerData: one
// per thread, and the game plays on its main thread only) and outlive every controller; there is one
// controller per game scene, and it owns the scene's machine.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/ImageRef.h"
#include "catalogue/JobData.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Task.h"
#include "progression/PlayerData.h"
#include "rulecore/Enums.h"
#include "rulecore/IRun.h"
#include "run/DescriptionBuilder.h"
#include "run/StageGameData.h"
#include "slot/SlotMachine.h"
#include "slot/SlotViews.h"

class Slot;

class StageGameManager final : public IRun {
public:
    static constexpr std::string_view SizeUpStr = ::SizeUpStr;  // see run/DescriptionBuilder.h

    // The views must outlive the controller; the scheduler runs its spins. The popups follow with
    // SetPopups, before Start.
    StageGameManager(engine::Scheduler& scheduler, const SlotViews& views);
    StageGameManager(const StageGameManager&) = delete;
    StageGameManager& operator=(const StageGameManager&) = delete;

    // Declared before the machine, which keeps a pointer to it for its empty slots.
    ImageRef NullImage;
    ::SlotMachine SlotMachine;
    std::map<ItemRare, std::vector<Item>> GachaItemDatas;
    std::map<ItemRare, std::vector<Treasure>> GachaTreasureDatas;
    std::vector<ItemRare> MustRareItem;

    // The run in progress (run/StageGameData.h), under the name the screens use for it.
    static StageGameData& AccessGameData();
    static PlayerData& AccessPlayerData();
    // The three job records, as the installed content authors them.
    static const std::map<Job, JobData>& JobDatas();

    // ---- Scene start ----
    // False (and the title scene is asked for) when the scene was opened without the content.
    bool CheckContent();
    void Start();
    // The pools of the item and treasure offers for the run's job.
    void BuildDrawPools();

    // ---- Items and treasures ----
    // Adds one item. Tokens only raise their counters. An item lands on `slot` when that is
    // empty, on a random empty visible slot when no slot is given, or nowhere (owned, placed from
    // the next spin on). Returns where it landed.
    Slot* AddItem(Item item, Slot* slot, bool ExperienceFlag) override;
    // Nothing (nullptr) when the run already owns the treasure.
    std::shared_ptr<StageTreasureData> AddTresaure(Treasure treasure, bool ExperienceFlag) override;
    // Removes that very owned instance; with eventFlag a visible one is destroyed with its last
    // words and the treasures' destruction hooks.
    void DestroyItem(std::shared_ptr<StageItemData> data, bool eventFlag) override;
    engine::Task DestroyTreasure(std::shared_ptr<StageTreasureData> data) override;

    void AddMustRareItem(ItemRare rare, int32_t count) override;
    void BeforeSpinSetting() override;
    void PressSpinBtn();

    // ---- Tax schedule ----
    bool GetTurnChangeFlag() const;
    bool GetTurnChangeFlag(bool& last) const override;
    int32_t GetLastTaxTurn() const;
    int32_t GetTurn() const;
    int32_t GetTurn(int32_t spinCount) const;
    // GetTurn of any spin count, under the name the offer rules use for it.
    int32_t GetTurn_2(int32_t spinCount) const { return GetTurn(spinCount); }
    void ChangeTurnEvent();
    int32_t GetTaxGold(int32_t turn) const;
    int32_t GetTaxGold() const;

    // ---- Draws ----
    // One item of a list: a rarity among those listed (weighted), then an entry of that rarity.
    // Item::Null for an empty list.
    Item GetRandomItem(const std::vector<Item>& items) const override;
    // The ordinary offer: guaranteed rarities first, then rarities by this period's weights
    // times the factors earned in the spin. Empties both.
    std::vector<Item> GetTurn_RandomItems(int32_t count);
    // The offer after a paid instalment: guaranteed rarities first, then the period's fixed list.
    std::vector<Item> GetTax_RandomItems(int32_t count);
    std::vector<Treasure> GetRandomTreasures(int32_t count) override;
    std::vector<Treasure> GetRandomTreasures(int32_t count, ItemRare rare) override;

    // ---- Gold ----
    static void PlusGold(int32_t gold);
    void GainGold(int32_t gold) override { PlusGold(gold); }
    void PlusGoldShow(int32_t gold) override;
    static void MinusGold(int32_t gold);

    // ---- Descriptions ----
    // The description builder (run/DescriptionBuilder.h).
    static std::string CombineDescription(std::string_view text, bool SizeFlag);

    // The popups and scene changes the run asks for; they must outlive the controller.
    void SetPopups(IRunPopups& popups);
    IRunPopups& Popups() const { return *popups_; }
    const SlotViews& Views() const override { return views_; }
    IEffectPlayer& Effects() const override { return *views_.effects; }
    // The scheduler the scene's timed sequences run on (the spin's, the popups').
    engine::Scheduler& Tasks() const override { return scheduler_; }
    StageGameData& GameData() override { return AccessGameData(); }
    ::SlotMachine& Machine() override { return SlotMachine; }
    void SaveRun();

private:
    void StartNewRun();
    void ResumeRun();
    void GiveStartContent(const JobData& job);

    engine::Scheduler& scheduler_;
    SlotViews views_;
    IRunPopups* popups_ = nullptr;
};
