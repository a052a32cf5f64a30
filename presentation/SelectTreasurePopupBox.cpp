/*
 * Turns a treasure record into the fields of the shared offer box, and notes in Shown which
 * treasure the box stands for.
 */
#include "presentation/SelectTreasurePopupBox.h"

#include "catalogue/TreasureData.h"
#include "run/DescriptionBuilder.h"

void SelectTreasurePopupBox::Setting(const TreasureData& treasure, std::function<void()> act) {
    Shown = InfoSubject::Of(treasure.treasure);
    Fill(treasure.Image, treasure.GetNameStr(), treasure.Rare, treasure.Kind,
         CombineDescription(treasure.GetDescriptionStr(kDescriptionIndent), true), std::move(act));
}
