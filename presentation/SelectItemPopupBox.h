#pragma once
// One offered item: its record's picture, name, rarity, family and sorted description (indent
// 27.5), and the button that takes it.

#include "presentation/OfferPopupBox.h"

struct ItemData;

class SelectItemPopupBox : public OfferPopupBox {
public:
    explicit SelectItemPopupBox(std::string name = "SelectItemPopupBox",
                                std::string buttonName = "TakeButton")
        : OfferPopupBox(std::move(name), std::move(buttonName)) {}

    void Setting(const ItemData& data, std::function<void()> act);
};
