/*
 * Builds the cell's tile, picture, name and counter badge once, then lets Refresh bring them in
 * line with the model. Refresh runs from PrepareLayout, so the position and shake are in place
 * before the cell is laid out. The model is only read here, and sprites and texts are set only
 * when they differ.
 */
#include "presentation/TreasureSlotView.h"

#include "catalogue/TreasureData.h"
#include "catalogue/TreasureManager.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/SceneStyle.h"
#include "presentation/SlotLook.h"
#include "run/StageTreasureData.h"
#include "slot/TreasureSlot.h"

TreasureSlotView::TreasureSlotView(const TreasureSlot& cell, std::string name)
    : engine::Node(std::move(name)), cell_(cell) {
    using engine::RectTransform;
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {kCellSize, kCellSize}));
    body_ = &AddChild<engine::Node>("Body");
    body_->SetRect(RectTransform::Stretched());
    tile_ = &body_->AddChild<engine::Image>("Tile");
    tile_->SetRect(RectTransform::Stretched());
    tile_->SetRoundedFill(24);
    tile_->SetColor(palette::kCream);
    image_ = &body_->AddChild<engine::Image>("Image");
    image_->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, SlotLook::kSmallPictureSize));
    name_ = &AddLabel(*body_, "NameText", "", 24, palette::kInk, engine::FontWeight::Bold);
    name_->SetRect(RectTransform::Stretched(6, 6, 6, 6));
    countBadge_ = &body_->AddChild<engine::Image>("CountText");
    countBadge_->SetRect(RectTransform::Pinned({1.0f, 0.0f}, {8, -8}, {56, 40}));
    countBadge_->SetRoundedFill(20);
    countBadge_->SetColor(engine::Color::Hex(0x3C6FD8));
    countBadge_->SetOutline(palette::kCream, 3);
    count_ = &AddLabel(*countBadge_, "Text", "", 28, engine::Color::White(), engine::FontWeight::Bold);
    count_->Style().wrap = false;
    // The lambda reads the cell when it is called, so it describes the treasure held at that
    // moment; an empty cell gives a default InfoSubject.
    AddItemInfoPress(*this, [this] {
        return cell_.StageTreasure ? InfoSubject::Of(cell_.StageTreasure->treasure) : InfoSubject{};
    });
}

void TreasureSlotView::Refresh() {
    Rect().anchoredPosition = {cell_.Position.x + cell_.ShakeOffset.x,
                               cell_.Position.y + cell_.ShakeOffset.y};
    const StageTreasureData* treasure = cell_.StageTreasure.get();
    // shownTreasure_ is only compared, never dereferenced. It spares the catalogue lookup and the
    // outline change while the same treasure stays in the cell.
    if (treasure != shownTreasure_) {
        shownTreasure_ = treasure;
        if (treasure) {
            const TreasureData& record = TreasureManager::Instance().GetTreasureData(treasure->treasure);
            tile_->SetOutline(SlotLook::RareEdge(record.Rare), 5);
        }
    }
    // The picture needs both the model's visible flag and an image that is not none; the name
    // depends on its own text alone.
    const bool picture = cell_.imageVisible && !cell_.image.IsNone();
    image_->SetActive(picture);
    if (picture && image_->SpriteName() != cell_.image.text) image_->SetSprite(cell_.image.text);
    name_->SetActive(!cell_.NameText.empty());
    if (name_->Text() != cell_.NameText) name_->SetText(cell_.NameText);
    // Hiding the badge hides its label too, so an empty count leaves no blue patch.
    countBadge_->SetActive(!cell_.CountText.empty());
    if (count_->Text() != cell_.CountText) count_->SetText(cell_.CountText);
}
