/*
 * Draws one item's record card on a rounded backing. The constructor builds the parts once, and
 * Setting then changes what the card shows, so one box can serve many items.
 */
#include "presentation/ItemBox.h"

#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "presentation/SceneStyle.h"
#include "presentation/UiTheme.h"

ItemBox::ItemBox(std::string name) : engine::Node(std::move(name)) {
    SetRect(engine::RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kSize));
    backing = &AddChild<engine::Image>("Card");
    // A little wider than the card, so a name across its whole width keeps a margin.
    backing->SetRect(engine::RectTransform::Stretched(-12, -10, -12, -6));
    backing->SetRoundedFill(30);
    backing->SetColor(UiTheme::kPanel);
    backing->SetOutline(palette::kGoldDeep, 4);
    backing->SetRaycastTarget(false);
    // Built after the backing, so the card is the later child and draws on top of it.
    card_ = RecordCard::Build(*this);
    tile = card_.tile;
    image = card_.image;
    NameText = card_.name;
    PictureName = card_.pictureName;
}

void ItemBox::Setting(Item item) {
    const ItemData& record = ItemManager::Instance().GetItemData(item);
    // The name is passed twice, as the display text and as the record's own Name.
    card_.Show(record.Image, record.Rare, engine::Color::White(), record.GetNameStr(), record.Name);
}
