#pragma once
// The progress rule of a daily quest: what kind of activity it counts, the target (Count), and how
// much one finished run adds. Quest rules are authored objects like item effects, written in
// content as {"class": "QuestEvent_Destroy_Item", "Count": 30, "Items": ["Slime", "Goblin"]}.
//
// The amount is read from the run's log, which the run keeps for exactly this purpose; progress is
// only ever taken when a run's results are shown.

#include <cstdint>
#include <string_view>
#include <vector>

#include "rulecore/Enums.h"

class Player_Log_Data;

class QuestEventBase {
public:
    int32_t Count = 0;  // the target

    virtual ~QuestEventBase() = default;
    virtual QuestEvent GetQuestEvent() const = 0;
    // What the run recorded in `log` adds to the quest.
    virtual int32_t GetQuestPluscount(const Player_Log_Data& log) const = 0;
    // The name content uses for the class.
    virtual std::string_view ClassName() const = 0;
    // The items the rule counts (empty for rules that count no items).
    virtual const std::vector<Item>* CountedItems() const { return nullptr; }
};

// Spins of the run.
class QuestEvent_Spin final : public QuestEventBase {
public:
    QuestEvent GetQuestEvent() const override { return QuestEvent::Spin; }
    int32_t GetQuestPluscount(const Player_Log_Data& log) const override;
    std::string_view ClassName() const override { return "QuestEvent_Spin"; }
};

// Items of the list destroyed, removed or absorbed during the run (a token used counts as one
// SpinItem or RemoveItem). An item listed twice counts twice.
class QuestEvent_Destroy_Item final : public QuestEventBase {
public:
    std::vector<Item> Items;

    QuestEvent GetQuestEvent() const override { return QuestEvent::Destroy_Item; }
    int32_t GetQuestPluscount(const Player_Log_Data& log) const override;
    std::string_view ClassName() const override { return "QuestEvent_Destroy_Item"; }
    const std::vector<Item>* CountedItems() const override { return &Items; }
};

// Items of the list added during the run. An item listed twice counts twice.
class QuestEvent_Add_Item final : public QuestEventBase {
public:
    std::vector<Item> Items;

    QuestEvent GetQuestEvent() const override { return QuestEvent::Add_Item; }
    int32_t GetQuestPluscount(const Player_Log_Data& log) const override;
    std::string_view ClassName() const override { return "QuestEvent_Add_Item"; }
    const std::vector<Item>* CountedItems() const override { return &Items; }
};
