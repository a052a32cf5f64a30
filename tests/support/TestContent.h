#pragma once
// A catalogue built in code and installed process-wide for one test, so rules that read
// ItemManager::Instance() and friends see exactly the records the test needs:
//
//     TestContent content;                                  // an empty catalogue, installed
//     content.AddItem(Item::Slime, ItemRare::Normal, 1);    // visible at once
//
// The catalogue that was installed before comes back when the object goes away.

#include <filesystem>
#include <memory>

#include "catalogue/GameContent.h"

class TestContent {
public:
    TestContent();
    explicit TestContent(GameContent content);
    ~TestContent();
    TestContent(const TestContent&) = delete;
    TestContent& operator=(const TestContent&) = delete;

    GameContent& Get() { return *content; }

    // A record with a name and a picture; anything else is set on the returned record.
    ItemData& AddItem(Item item, ItemRare rare = ItemRare::Normal, int32_t spinGold = 0);
    TreasureData& AddTreasure(Treasure treasure, ItemRare rare = ItemRare::Normal);

    // A catalogue that passes the content check: a record for every identifier (rarity by
    // identifier block, emoji pictures), the three jobs starting with their character item, and
    // a balance record with schedules of 3, 4 and 5 instalments for Easy, Normal and Hard.
    static GameContent Complete();

    // Writes `content` as a content folder (items.json, treasures.json, jobs.json, balance.json).
    static void WriteFolder(const GameContent& content, const std::filesystem::path& folder);

private:
    std::shared_ptr<GameContent> content;
    std::shared_ptr<const GameContent> previous;
};
