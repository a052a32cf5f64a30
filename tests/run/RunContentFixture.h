#pragma once
// A tiny installed catalogue for the run-state tests: a few items with known gold and effects
// whose show flags are chosen per test, and treasures of chosen kinds. Installed for the test's
// lifetime; the previous content comes back afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "catalogue/GameContent.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "tests/support/TestSpinEvents.h"

class ShowFlagsSpinEvent final : public SpinEventBase {
public:
    ShowFlagsSpinEvent(bool turns, bool eternal, bool stacks)
        : turns_(turns), eternal_(eternal), stacks_(stacks) {}
    std::string_view ClassName() const override { return "ShowFlagsSpinEvent"; }
    SpinEvent GetSpinEvent() const override { return SpinEvent::Turn_PlusGold; }
    bool GetShowTurnFlag() const override { return turns_; }
    bool GetShowEternalFlag() const override { return eternal_; }
    bool GetShowStackFlag() const override { return stacks_; }

private:
    bool turns_;
    bool eternal_;
    bool stacks_;
};

class RunContentTest : public ::testing::Test {
protected:
    // Items: Coin 0 gold, Slime 3 gold, Key 1 gold and shows turns, Pig 2 gold and shows stacks.
    // Treasures: Xenaris counts removed items into its Stack, Bandits and Lucky_Coin are Spin_Gold,
    // Fairy_Shoes has no effect.
    void SetUp() override {
        previous_ = GameContent::Installed();
        auto content = std::make_shared<GameContent>();
        AddItem(*content, Item::Coin, 0, nullptr);
        AddItem(*content, Item::Slime, 3, nullptr);
        AddItem(*content, Item::Key, 1, std::make_shared<ShowFlagsSpinEvent>(true, false, false));
        AddItem(*content, Item::Pig, 2, std::make_shared<ShowFlagsSpinEvent>(false, false, true));
        AddTreasure(*content, Treasure::Xenaris, TreasureSpinEvent::All_Item_Destroy_Plus_Stack_Spin_Gold);
        AddTreasure(*content, Treasure::Bandits, TreasureSpinEvent::Spin_Gold);
        AddTreasure(*content, Treasure::Lucky_Coin, TreasureSpinEvent::Spin_Gold);
        content->Treasures.TreasureDatas[Treasure::Fairy_Shoes].treasure = Treasure::Fairy_Shoes;
        GameContent::Install(std::move(content));
    }

    void TearDown() override { GameContent::Install(previous_); }

private:
    static void AddItem(GameContent& content, Item item, int32_t spinGold,
                        std::shared_ptr<const SpinEventBase> effect) {
        ItemData& data = content.Items.ItemDatas[item];
        data.Item = item;
        data.SpinGold = spinGold;
        data.SpinEvent = std::move(effect);
    }

    static void AddTreasure(GameContent& content, Treasure treasure, TreasureSpinEvent kind) {
        TreasureData& data = content.Treasures.TreasureDatas[treasure];
        data.treasure = treasure;
        data.SpinEvent = TreasureEffectOfKind(kind);
    }

    std::shared_ptr<const GameContent> previous_;
};
