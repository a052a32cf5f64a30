#pragma once
// One box of an offer popup, items or treasures alike: the picture on its tile, the name, the
// rarity in its colour, the family icon and name, the description, and the take button. The two
// box kinds (SelectItemPopupBox, SelectTreasurePopupBox) differ only in the record they read.
//
// A press on a link of the description ("<link=Slime>") that names an item asks OnItemLink for
// that item's information at the pointer; links that name no item are ignored.

#include "catalogue/ImageRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PressTrigger.h"
#include "presentation/ItemInfoPress.h"
#include "rulecore/Enums.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class OfferPopupBox : public engine::Image {
public:
    static constexpr engine::Vec2 kSize{920.0f, 400.0f};
    static constexpr float kDescriptionIndent = 27.5f;

    // An offer popup's panel holds its boxes one below the other under the title, the row of
    // buttons below the last, and is as tall as the boxes it shows: an offer shrunk to two boxes
    // leaves no empty place above its buttons.
    static constexpr float kPanelWidth = 1000.0f;
    static float PanelHeight(size_t boxes);
    static void FitPanel(engine::Image& panel, size_t shownBoxes);
    // Puts this box at place `index` (from 0, the top) of its panel.
    void PlaceInPanel(size_t index);

    // The take button is named `buttonName` (drivers find it by name); its caption is "선택".
    OfferPopupBox(std::string name, std::string buttonName);

    engine::Image* image = nullptr;
    engine::Image* KindImage = nullptr;
    engine::Label* NameText = nullptr;
    engine::Label* RareText = nullptr;
    engine::Label* DescriptionText = nullptr;
    engine::Label* KindText = nullptr;
    engine::Button* btn = nullptr;  // takes what the box shows
    InfoSubject Shown;              // what the box offers: a press on its picture explains it

    // The item information panel for an item named by a link of the description; while it is
    // empty, the scene's information panel opens (for a treasure link too).
    std::function<void(Item item, engine::Vec2 screen)> OnItemLink;

    // A press at `screen` on the description: the item its link names, if any.
    std::optional<Item> ItemLinkAt(engine::Vec2 screen) const;

protected:
    // Fills the box and binds the take button to `act` (earlier listeners removed); shows it.
    void Fill(const ImageRef& picture, std::string nameText, ItemRare rare, ItemKind kind,
              std::string description, std::function<void()> act);

private:
    engine::PressTrigger* descriptionArea_ = nullptr;
};
