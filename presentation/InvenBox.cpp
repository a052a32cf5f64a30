#include "presentation/InvenBox.h"

#include <algorithm>
#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureData.h"
#include "catalogue/TreasureManager.h"
#include "presentation/ItemInfoPress.h"
#include "presentation/SceneStyle.h"
#include "presentation/SlotLook.h"
#include "presentation/UiTheme.h"
#include "rulecore/SpinEventBase.h"
#include "rulecore/TreasureSpinEventBase.h"
#include "run/StageGameData.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float kTile = 156.0f;
constexpr float kNameSize = 30.0f;
constexpr float kNameMinSize = 22.0f;
constexpr engine::Color kEmptyTile = engine::Color::Hex(0xE9DCC0);

engine::Label& AddCounter(engine::Node& tile, const char* name, Vec2 anchor, Vec2 offset,
                          engine::Color fill) {
    engine::Image& badge = tile.AddChild<engine::Image>(std::string(name) + "Badge");
    badge.SetRect(RectTransform::Pinned(anchor, offset, {62, 40}));
    badge.SetRoundedFill(20);
    badge.SetColor(fill);
    badge.SetOutline(palette::kCream, 3);
    badge.SetRaycastTarget(false);
    engine::Label& text = AddLabel(badge, name, "", 28, engine::Color::White(), engine::FontWeight::Bold);
    text.Style().wrap = false;
    return text;
}

}  // namespace

ItemGroups GroupItems(const std::vector<std::shared_ptr<StageItemData>>& items, const StageGameData& run) {
    ItemGroups groups;
    for (const std::shared_ptr<StageItemData>& item : items) {
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& group) { return group.first->GetSameFlag(*item, run); });
        if (same != groups.end())
            ++same->second;
        else
            groups.emplace_back(item, 1);
    }
    return groups;
}

TreasureGroups GroupTreasures(const std::vector<std::shared_ptr<StageTreasureData>>& treasures) {
    TreasureGroups groups;
    for (const std::shared_ptr<StageTreasureData>& treasure : treasures) {
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& group) { return group.first->GetSameFlag(*treasure); });
        if (same != groups.end())
            ++same->second;
        else
            groups.emplace_back(treasure, 1);
    }
    return groups;
}

InvenBox::InvenBox(std::string name) : engine::Node(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kSize));
    tile_ = &AddChild<engine::Image>("Tile");
    tile_->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0, -6}, {kTile, kTile}));
    tile_->SetRoundedFill(26);
    tile_->SetRaycastTarget(false);
    image = &tile_->AddChild<engine::Image>("image");
    image->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, SlotLook::kPictureSize));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    pictureName_ = &AddLabel(*tile_, "PictureName", "", 28, palette::kInk, engine::FontWeight::Bold);
    pictureName_->SetRect(RectTransform::Stretched(8, 8, 8, 8));
    TurnText = &AddCounter(*tile_, "TurnText", {0.0f, 1.0f}, {14, -4}, engine::Color::Hex(0x3C6FD8));
    EternalText = &AddCounter(*tile_, "EternalText", {1.0f, 1.0f}, {-14, -4}, engine::Color::Hex(0xD9822B));
    StackText = &AddCounter(*tile_, "StackText", {1.0f, 0.0f}, {-14, 4}, engine::Color::Hex(0x2E9E5B));
    // The name fills the room under the tile: one line where it fits, else two, else smaller, so
    // that a long name and its count never reach into the next cell.
    NameText = &UiTheme::AddText(*this, RectTransform::Pinned({0.5f, 0.5f}, Text_Pos, {kSize.x, 64}), "",
                                 kNameSize, UiTheme::kText, true);
    NameText->Style().lineSpacing = 1.0f;
    NameText->Style().minFontSize = kNameMinSize;
    NameText->SetRaycastTarget(false);

    ItemInfoPress& press = AddItemInfoPress(*this, [this] {
        if (ItemData) return InfoSubject::Of(ItemData->item);
        if (TreasureData) return InfoSubject::Of(TreasureData->treasure);
        return InfoSubject{};
    });
    press.onDown = [this, open = press.onDown](const engine::PointerEvent& e) {
        if (!ItemData && !TreasureData) return;
        open(e);
        if (onPress) onPress(*this);
    };
    SettingEmpty();
}

void InvenBox::Clear() {
    ItemData.reset();
    TreasureData.reset();
    for (engine::Label* label : {TurnText, StackText, EternalText}) SetCounter(*label, 0, false);
    pictureName_->SetText("");
    NameText->SetText("");
    NameText->SetFontSize(kNameSize);
    NameText->Rect().anchoredPosition = Text_Pos;
    image->SetActive(false);
    tile_->SetActive(true);
}

void InvenBox::SetCounter(engine::Label& label, int value, bool show) {
    const bool shown = show && value != 0;
    label.Parent()->SetActive(shown);
    label.SetText(shown ? std::to_string(value) : std::string());
}

void InvenBox::SetName(std::string name, int count) {
    if (count != 1) name += "X" + std::to_string(count);
    NameText->SetText(std::move(name));
    NameText->Rect().anchoredPosition = Text_Pos;
}

void InvenBox::SettingItem(std::shared_ptr<StageItemData> data, int count) {
    Clear();
    const ::ItemData& record = ItemManager::Instance().GetItemData(data->item);
    const SpinEventBase* effect = data->GetSpinEvent();
    SetCounter(*TurnText, data->TurnIndex, effect && effect->GetShowTurnFlag());
    SetCounter(*StackText, data->Stack, effect && effect->GetShowStackFlag());
    SetCounter(*EternalText, data->EternalPlusGold, effect && effect->GetShowEternalFlag());
    if (!record.Image.IsNone()) {
        image->SetSprite(record.Image.text);
        image->SetColor(engine::Color::White());
        image->SetActive(true);
    } else {
        pictureName_->SetText(record.Name);
    }
    tile_->SetColor(palette::kCream);
    tile_->SetOutline(SlotLook::RareEdge(record.Rare), 5);
    SetName(record.Name, count);
    ItemData = std::move(data);
    SetActive(true);
}

void InvenBox::SettingTreasure(std::shared_ptr<StageTreasureData> data, int count) {
    Clear();
    const ::TreasureData& record = TreasureManager::Instance().GetTreasureData(data->treasure);
    const TreasureSpinEventBase* effect = data->GetSpinEvent();
    SetCounter(*TurnText, data->Turn, effect && effect->GetShowTurnFlag());
    SetCounter(*StackText, data->Stack, effect && effect->GetShowStackFlag());
    if (!record.Image.IsNone()) {
        image->SetSprite(record.Image.text);
        image->SetColor(engine::Color::White());
        image->SetActive(true);
    } else {
        pictureName_->SetText(record.Name);
    }
    tile_->SetColor(palette::kCream);
    tile_->SetOutline(SlotLook::RareEdge(record.Rare), 5);
    SetName(record.Name, count);
    TreasureData = std::move(data);
    SetActive(true);
}

void InvenBox::SettingTitle(std::string title) {
    Clear();
    tile_->SetActive(false);
    NameText->SetText(std::move(title));
    NameText->SetFontSize(44.0f);
    NameText->Rect().anchoredPosition = {0, 0};
    SetActive(true);
}

void InvenBox::SettingEmpty() {
    Clear();
    tile_->SetColor(kEmptyTile);
    tile_->SetOutline(engine::Color::Hex(0xDCCBA6), 3);
    SetActive(true);
}
