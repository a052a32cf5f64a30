#pragma once
// The pending offer of the phase a run was left in: a resumed run reopens it with exactly these
// entries instead of drawing new ones.

#include <vector>

#include "rulecore/Enums.h"
#include "run/MemberKind.h"

class StageGameStateData {
public:
    std::vector<Item> Select_Item;
    std::vector<Treasure> Select_Treasure;

    void Clear();

    // Every saved member in declaration order, for the save store and the JSON form.
    template <typename Self, typename Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("Select_Item", self.Select_Item, MemberKind::Field);
        visit("Select_Treasure", self.Select_Treasure, MemberKind::Field);
    }
};
