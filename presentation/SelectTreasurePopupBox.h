#pragma once
// One offered treasure: its record's picture, name, rarity, family and description (indent
// 27.5, expanded by the description builder), and the button that takes it.

#include "presentation/OfferPopupBox.h"

struct TreasureData;

class SelectTreasurePopupBox : public OfferPopupBox {
public:
    explicit SelectTreasurePopupBox(std::string name = "SelectTreasurePopupBox",
                                    std::string buttonName = "TakeButton")
        : OfferPopupBox(std::move(name), std::move(buttonName)) {}

    void Setting(const TreasureData& treasure, std::function<void()> act);
};
