/*
 * Builds the box's children once, at fixed places, and later only refills them, so one box can
 * show offer after offer. A derived class hands the fields of its record to Fill, which sets
 * texts, pictures and colours and rebinds the button. Presses on the picture and on the
 * description are answered by handlers bound in the constructor, which read the box's current
 * content when the press comes. The panel's height and the places of the boxes come from the same
 * constants, so the two must be changed together.
 */
#include "presentation/OfferPopupBox.h"

#include "catalogue/ItemData.h"
#include "presentation/SlotLook.h"
#include "presentation/UiTheme.h"
#include "rulecore/Enums.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float kTile = 172.0f;
constexpr float kMargin = 26.0f;
constexpr float kNameMinSize = 36.0f;
constexpr float kDescriptionMinSize = 26.0f;
constexpr float kFirstBoxTop = 120.0f;  // below the panel's top edge, clear of the title
// 400 + 26 = 426, from the top of one box to the top of the next.
constexpr float kBoxStep = OfferPopupBox::kSize.y + 26.0f;
constexpr float kButtonRow = 190.0f;  // below the last box: the row of buttons and its margin

// Top-left placement inside the box, y measured down from the top edge.
RectTransform TopLeft(float left, float top, Vec2 size) {
    // The engine's y grows upwards from the anchor, so a distance down from the top edge is
    // negated: top 30 becomes -30.
    RectTransform rect = RectTransform::Pinned({0.0f, 1.0f}, {left, -top}, size);
    return rect;
}

engine::Color ToColor(const RgbColor& rgb) {
    return engine::Color{rgb.r, rgb.g, rgb.b, 255};
}

// The box's edge: the rarity's colour, softened for the black of the plainest rarity.
engine::Color EdgeFor(ItemRare rare) {
    // Only the box's edge makes this exception; Fill gives the rarity text its own colour,
    // adjusted to be readable on the row.
    if (rare == ItemRare::Normal) return engine::Color::Hex(0xBBA57A);
    return ToColor(ItemData::GetRareColor(rare));
}

}  // namespace

// Two boxes need 120 + 2 * 426 + 190 = 1162. The step after the last box is counted too, so its
// gap of 26 adds to the button row.
float OfferPopupBox::PanelHeight(size_t boxes) {
    return kFirstBoxTop + static_cast<float>(boxes) * kBoxStep + kButtonRow;
}

void OfferPopupBox::FitPanel(engine::Image& panel, size_t shownBoxes) {
    UiTheme::SetPanelSize(panel, {kPanelWidth, PanelHeight(shownBoxes)});
}

// Relies on the top-centre pin set in the constructor. Index 1 goes to -(120 + 426) = -546 and
// ends 946 below the panel's top, which leaves 216 in a panel fitted for two boxes.
void OfferPopupBox::PlaceInPanel(size_t index) {
    Rect().anchoredPosition = {0.0f, -(kFirstBoxTop + static_cast<float>(index) * kBoxStep)};
}

OfferPopupBox::OfferPopupBox(std::string name, std::string buttonName) : Image(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, 0.0f}, kSize));
    SetRoundedFill(34.0f);
    SetColor(UiTheme::kRow);
    SetOutline(EdgeFor(ItemRare::Normal), 6.0f);

    engine::Image& tile = AddChild<engine::Image>("Tile");
    tile.SetRect(TopLeft(kMargin, kMargin, {kTile, kTile}));
    tile.SetRoundedFill(28.0f);
    tile.SetColor(engine::Color::Hex(0xFFFBEF));
    tile.SetOutline(engine::Color::Hex(0xE2C98F), 4.0f);
    tile.SetRaycastTarget(false);
    // Shown is read at the press, not here, so a reused box explains its present offer. Fill does
    // not touch Shown; it has to be set separately.
    AddItemInfoPress(tile, [this] { return Shown; });
    image = &tile.AddChild<engine::Image>("image");
    image->SetRect(RectTransform::Stretched(14, 14, 14, 14));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);

    // 26 + 172 + 28 = 226. The name reaches to 666 and the family text to 680, both short of the
    // button, which covers 694 to 894. Widening either means checking this gap.
    const float textLeft = kMargin + kTile + 28.0f;
    NameText = &UiTheme::AddText(*this, TopLeft(textLeft, 30, {440, 70}), "", 52.0f, UiTheme::kText, true);
    NameText->Style().align = engine::TextAlign::Left;
    NameText->Style().wrap = false;
    NameText->Style().lineSpacing = 1.0f;
    // A name stays on one line, so a long one may shrink from 52 down to 36 instead of wrapping
    // into the rarity row.
    NameText->Style().minFontSize = kNameMinSize;
    RareText = &UiTheme::AddText(*this, TopLeft(textLeft, 108, {170, 56}), "", 40.0f, UiTheme::kText, true);
    RareText->Style().align = engine::TextAlign::Left;
    RareText->Style().wrap = false;
    KindImage = &AddChild<engine::Image>("KindImage");
    KindImage->SetRect(TopLeft(textLeft + 170, 108, {54, 54}));
    KindImage->SetPreserveAspect(true);
    KindImage->SetRaycastTarget(false);
    KindText =
        &UiTheme::AddText(*this, TopLeft(textLeft + 234, 108, {220, 56}), "", 38.0f, UiTheme::kSubtleText);
    KindText->Style().align = engine::TextAlign::Left;
    KindText->Style().wrap = false;

    btn = &UiTheme::AddButton(*this, RectTransform::Pinned({1.0f, 1.0f}, {-kMargin, -44.0f}, {200, 112}),
                              std::move(buttonName), UiTheme::ButtonKind::Primary);
    if (engine::Label* caption = btn->FindInTree<engine::Label>()) caption->SetText("선택");

    // The description takes the presses on it for its links, so a press there never takes the
    // offer by mistake.
    descriptionArea_ = &AddChild<engine::PressTrigger>("Description");
    // The top inset is 26 + 172 + 14 = 212, just under the tile's bottom at 198. With 14 left at
    // the bottom, the text gets 400 - 212 - 14 = 174 in height.
    descriptionArea_->SetRect(RectTransform::Stretched(kMargin + 8, 14, kMargin + 8, kMargin + kTile + 14));
    descriptionArea_->onDown = [this](const engine::PointerEvent& press) {
        // Items are tried first, so a name found in both enums opens as an item. A treasure link
        // is reached only when no item matches, and it opens the scene's panel even when
        // OnItemLink is set.
        const std::optional<Item> item = ItemLinkAt(press.screen);
        if (item && OnItemLink) {
            OnItemLink(*item, press.screen);
        } else if (item) {
            OpenItemInfo(InfoSubject::Of(*item), press.screen);
        } else if (const std::optional<std::string> link = DescriptionText->LinkAt(press.screen)) {
            if (const std::optional<Treasure> treasure = ParseEnum<Treasure>(*link))
                OpenItemInfo(InfoSubject::Of(*treasure), press.screen);
        }
    };
    DescriptionText = &UiTheme::AddText(*descriptionArea_, RectTransform::Stretched(), "", 38.0f);
    DescriptionText->Style().align = engine::TextAlign::Left;
    DescriptionText->Style().verticalAlign = engine::TextVerticalAlign::Top;
    DescriptionText->Style().lineSpacing = 1.15f;
    // The box keeps its size; a long description (four lines and more) is set smaller instead of
    // running over the popup's buttons below.
    DescriptionText->Style().minFontSize = kDescriptionMinSize;
    // The catalogue's tag colours ("골드", "효과", rarities) are made to read on the box.
    DescriptionText->Style().readableOn = UiTheme::kRow;
}

// Empty in three cases: no link under the pointer, a link that is no item name, and the name of
// Item::Null. The press handler then goes on to try a treasure.
std::optional<Item> OfferPopupBox::ItemLinkAt(Vec2 screen) const {
    const std::optional<std::string> link = DescriptionText->LinkAt(screen);
    if (!link) return std::nullopt;
    const std::optional<Item> item = ParseEnum<Item>(*link);
    if (!item || *item == Item::Null) return std::nullopt;
    return item;
}

void OfferPopupBox::Fill(const ImageRef& picture, std::string nameText, ItemRare rare, ItemKind kind,
                         std::string description, std::function<void()> act) {
    // Both branches set sprite and tint because the box is reused: without the white, a box once
    // filled without a picture would stay transparent for the next offer.
    if (picture.IsNone()) {
        image->SetSprite("");
        image->SetColor(engine::Color{0, 0, 0, 0});
    } else {
        image->SetSprite(picture.text);
        image->SetColor(engine::Color::White());
    }
    NameText->SetText(std::move(nameText));
    RareText->SetText(std::string(ItemData::GetRareStr(rare)));
    RareText->SetColor(engine::ReadableOn(ToColor(ItemData::GetRareColor(rare)), UiTheme::kRow));
    SetOutline(EdgeFor(rare), 6.0f);
    const ImageRef kindImage = ItemData::GetKindImage(kind);
    // A kind without a picture loses its label as well, so nothing of the previous offer's family
    // remains. The other branch has to switch the picture on again for the same reason.
    if (kindImage.IsNone()) {
        KindImage->SetActive(false);
        KindText->SetText("");
    } else {
        KindImage->SetSprite(kindImage.text);
        KindImage->SetActive(true);
        KindText->SetText(SlotLook::KindLabel(kind));
    }
    DescriptionText->SetText(std::move(description));
    // Without this, a refilled box would also run the actions of its earlier offers on one press.
    btn->onClick.RemoveAllListeners();
    btn->onClick.AddListener(std::move(act));
    SetActive(true);
}
