/*
 * Fills an offer box from an item's record and keeps the item in Shown as its information subject.
 */
#include "presentation/SelectItemPopupBox.h"

#include "catalogue/ItemData.h"

void SelectItemPopupBox::Setting(const ItemData& data, std::function<void()> act) {
    Shown = InfoSubject::Of(data.Item);
    Fill(data.Image, data.GetNameStr(), data.Rare, data.Kind, data.Sort_ItemDescription(kDescriptionIndent),
         std::move(act));
}
