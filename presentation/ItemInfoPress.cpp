/*
 * Opens the information panel for whatever a picture shows at the moment of a press. A held press
 * remembers its panel so that a cancelled press can take it back, while a secondary press opens
 * one and pins it with Stay.
 */
#include "presentation/ItemInfoPress.h"

#include "presentation/ShowItemInfo.h"
#include "presentation/UIManager.h"

ShowItemInfo* OpenItemInfo(const InfoSubject& shown, engine::Vec2 screen) {
    const UIManager* ui = UIManager::Instance();
    if (!ui || !ui->MainCanvas || shown.Empty()) return nullptr;
    const engine::Vec2 at = ShowItemInfo::CanvasPoint(*ui->MainCanvas, screen);
    // A subject with both fields set opens as the item.
    return shown.item != Item::Null ? ShowItemInfo::OpenFor(shown.item, at)
                                    : ShowItemInfo::OpenFor(shown.treasure, at);
}

ItemInfoPress::ItemInfoPress(std::function<InfoSubject()> shown, std::string name)
    : engine::PressTrigger(std::move(name)), shown_(std::move(shown)) {
    onDown = [this](const engine::PointerEvent& e) {
        opened_ = OpenItemInfo(shown_(), e.screen);
        // The panel can be opened again for another subject while this pointer is kept. The
        // opening number tells OnPointerCancel whether it is still this press's panel, so that a
        // later opening is not closed by mistake.
        if (opened_) opening_ = opened_->Openings();
    };
}

void ItemInfoPress::OnPointerCancel() {
    engine::PressTrigger::OnPointerCancel();
    if (opened_ && opened_->Openings() == opening_ && opened_->UpdateFlag && !opened_->GetLockFlag())
        opened_->BackTrans();
    opened_ = nullptr;
}

void ItemInfoPress::OnSecondaryPress(const engine::PointerEvent& e) {
    if (ShowItemInfo* panel = OpenItemInfo(shown_(), e.screen)) panel->Stay();
}

ItemInfoPress& AddItemInfoPress(engine::Node& picture, std::function<InfoSubject()> shown) {
    ItemInfoPress& press = picture.AddChild<ItemInfoPress>(std::move(shown));
    press.SetRect(engine::RectTransform::Stretched());
    return press;
}
