#pragma once
// Statistics of one run, read by the quests when the run ends.

#include <cstdint>
#include <map>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"

class Player_Log_Data {
public:
    int32_t SpinCount = 0;
    // Instances added per item.
    std::map<Item, int32_t> Game_AddItems;
    // Instances removed per item, plus one SpinItem per spin token and one RemoveItem per removal
    // token used.
    std::map<Item, int32_t> Game_RemoveItems;

    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("SpinCount", self.SpinCount, MemberKind::Field);
        visit("Game_AddItems", self.Game_AddItems, MemberKind::Field);
        visit("Game_RemoveItems", self.Game_RemoveItems, MemberKind::Field);
    }
};
