#include "presentation/ItemBox.h"

#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "presentation/SceneStyle.h"
#include "presentation/SlotLook.h"

ItemBox::ItemBox(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kSize));
    tile = &AddChild<engine::Image>("Tile");
    tile->SetRect(engine::RectTransform::Pinned({0.5f, 1.0f}, {0, 0}, {kSize.x, kSize.x}));
    tile->SetRoundedFill(30);
    tile->SetColor(palette::kCream);
    image = &tile->AddChild<engine::Image>("Image");
    image->SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, SlotLook::kPictureSize));
    PictureName = &AddLabel(*tile, "PictureName", "", 34, palette::kInk, engine::FontWeight::Bold);
    PictureName->SetRect(engine::RectTransform::Stretched(10, 10, 10, 10));
    NameText = &AddLabel(*this, "NameText", "", 36, engine::Color::Black(), engine::FontWeight::Bold);
    NameText->SetRect(engine::RectTransform::Pinned({0.5f, 0.0f}, {0, 0}, {kSize.x + 60, 44}));
    NameText->Style().wrap = false;
    NameText->Style().outlineWidth = 4;
    NameText->Style().outlineColor = palette::kCream;
}

void ItemBox::Setting(Item item) {
    const ItemData& record = ItemManager::Instance().GetItemData(item);
    tile->SetOutline(SlotLook::RareEdge(record.Rare), SlotLook::kRareEdgeWidth);
    const bool picture = !record.Image.IsNone();
    image->SetActive(picture);
    if (picture && image->SpriteName() != record.Image.text) image->SetSprite(record.Image.text);
    PictureName->SetActive(!picture);
    PictureName->SetText(picture ? std::string() : record.GetNameStr());
    NameText->SetText(record.Name);
}

void ItemBox::SetColors(engine::Color picture, engine::Color name) {
    image->SetColor(picture);
    tile->SetColor(palette::kCream.WithAlpha(picture.a / 255.0f));
    PictureName->SetColor(palette::kInk.WithAlpha(picture.a / 255.0f));
    NameText->SetColor(name);
    NameText->Style().outlineColor = palette::kCream.WithAlpha(name.a / 255.0f);
}
