/*
 * Groups owned items and treasures into counted entries and draws records as cards inside grid
 * cells. A card's nodes are built once and then rewritten, and each way of filling a cell starts
 * with Clear so that earlier content does not show through. Subclasses extend Clear to drop their
 * record and supply Shown, which a press consults to learn what the cell holds at that moment. An
 * empty answer ends the press before a panel opens.
 */
#include "presentation/InvenBox.h"

#include <algorithm>
#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureData.h"
#include "catalogue/TreasureManager.h"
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

constexpr engine::Color kEmptyTile = engine::Color::Hex(0xE9DCC0);

// Returns the label, not the badge; SetCounter reaches the badge as the label's parent, so the
// label must stay its direct child.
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

// A counter badge shows its value only when it is not 0 and the effect says it is shown.
void SetCounter(engine::Label& label, int value, bool show) {
    const bool shown = show && value != 0;
    // Switches the whole badge, so its fill and outline disappear together with the number.
    label.Parent()->SetActive(shown);
    label.SetText(shown ? std::to_string(value) : std::string());
}

}  // namespace

ItemGroups GroupItems(const std::vector<std::shared_ptr<StageItemData>>& items, const StageGameData& run) {
    ItemGroups groups;
    for (const std::shared_ptr<StageItemData>& item : items) {
        // Compares with the first instance of each group, which stays its representative.
        // Instances A, B, A, where both A count as the same, give (A, 2), (B, 1). The groups share
        // ownership of the instances with the run's list.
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
        // Works as in GroupItems, except that comparing treasures does not need the run.
        auto same = std::find_if(groups.begin(), groups.end(),
                                 [&](const auto& group) { return group.first->GetSameFlag(*treasure); });
        if (same != groups.end())
            ++same->second;
        else
            groups.emplace_back(treasure, 1);
    }
    return groups;
}

RecordCard RecordCard::Build(engine::Node& cell) {
    // The card only points at nodes placed under the cell, so copies of it drive the same nodes
    // and are usable only as long as those exist.
    RecordCard card;
    card.tile = &cell.AddChild<engine::Image>("Tile");
    card.tile->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0, -6}, {kTile, kTile}));
    card.tile->SetRoundedFill(26);
    card.tile->SetColor(palette::kCream);
    card.tile->SetRaycastTarget(false);
    card.image = &card.tile->AddChild<engine::Image>("image");
    card.image->SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, SlotLook::kPictureSize));
    card.image->SetPreserveAspect(true);
    card.image->SetRaycastTarget(false);
    card.pictureName = &AddLabel(*card.tile, "PictureName", "", 28, palette::kInk, engine::FontWeight::Bold);
    card.pictureName->SetRect(RectTransform::Stretched(8, 8, 8, 8));
    // Long names ("나무 정령 토벌 의뢰") take two lines rather than running into the next card,
    // and a name too long even for two (with its count) is set smaller.
    card.name = &UiTheme::AddText(cell, RectTransform::Pinned({0.5f, 0.5f}, Text_Pos, {kSize.x, 64}), "",
                                  kNameSize, UiTheme::kText, true);
    card.name->Style().lineSpacing = 1.0f;
    card.name->Style().minFontSize = kNameMinSize;
    card.name->SetRaycastTarget(false);
    // Puts the new nodes into the blank state, with the picture hidden, that Show starts from.
    card.Clear();
    return card;
}

void RecordCard::Show(const ImageRef& picture, ItemRare rare, engine::Color tint,
                      const std::string& pictureNameText, std::string nameText) const {
    // Blanks both the picture and the name on the tile, so each branch below only has to turn on
    // its own part.
    Clear();
    if (!picture.IsNone()) {
        // Clear hides the picture but leaves its sprite set, so showing the same picture again
        // skips setting it.
        if (image->SpriteName() != picture.text) image->SetSprite(picture.text);
        image->SetColor(tint);
        image->SetActive(true);
    } else {
        pictureName->SetText(pictureNameText);
    }
    // SettingEmpty recolours the tile and its outline and Clear leaves both alone, so they are set
    // again for each record.
    tile->SetColor(palette::kCream);
    tile->SetOutline(SlotLook::RareEdge(rare), 5);
    name->SetText(std::move(nameText));
}

void RecordCard::Clear() const {
    pictureName->SetText("");
    name->SetText("");
    // Undoes the larger size and centred position that SettingTitle gives the label; the tile it
    // hid comes back below.
    name->SetFontSize(kNameSize);
    name->Rect().anchoredPosition = Text_Pos;
    image->SetActive(false);
    tile->SetActive(true);
}

InvenCell::InvenCell(std::string name) : engine::Node(std::move(name)) {
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, kSize));
    card_ = RecordCard::Build(*this);
    image = card_.image;
    NameText = card_.name;

    ItemInfoPress& press = AddItemInfoPress(*this, [this] { return Shown(); });
    // The capture copies the existing handler before the assignment replaces it, so the new one
    // can still open the panel. Shown is pure virtual here, so it is asked at the press and not
    // during construction.
    press.onDown = [this, open = press.onDown](const engine::PointerEvent& e) {
        if (Shown().Empty()) return;
        open(e);
        Pressed();
    };
}

void InvenCell::Clear() {
    card_.Clear();
}

void InvenCell::ShowRecord(const ImageRef& picture, ItemRare rare, engine::Color tint,
                           const std::string& pictureName, std::string name) {
    card_.Show(picture, rare, tint, pictureName, std::move(name));
    SetActive(true);
}

void InvenCell::SettingTitle(std::string title) {
    Clear();
    // Must follow Clear, which turns the tile on. The name label hangs under the cell, not the
    // tile, and so remains visible.
    card_.tile->SetActive(false);
    NameText->SetText(std::move(title));
    NameText->SetFontSize(44.0f);
    NameText->Rect().anchoredPosition = {0, 0};
    SetActive(true);
}

void InvenCell::SettingEmpty() {
    Clear();
    card_.tile->SetColor(kEmptyTile);
    card_.tile->SetOutline(engine::Color::Hex(0xDCCBA6), 3);
    SetActive(true);
}

InvenBox::InvenBox(std::string name) : InvenCell(std::move(name)) {
    TurnText = &AddCounter(Tile(), "TurnText", {0.0f, 1.0f}, {14, -4}, engine::Color::Hex(0x3C6FD8));
    EternalText = &AddCounter(Tile(), "EternalText", {1.0f, 1.0f}, {-14, -4}, engine::Color::Hex(0xD9822B));
    StackText = &AddCounter(Tile(), "StackText", {1.0f, 0.0f}, {-14, 4}, engine::Color::Hex(0x2E9E5B));
    // The three counters must exist by now, because the Clear it runs dereferences each of them.
    SettingEmpty();
}

InfoSubject InvenBox::Shown() const {
    if (ItemData) return InfoSubject::Of(ItemData->item);
    if (TreasureData) return InfoSubject::Of(TreasureData->treasure);
    return InfoSubject{};
}

void InvenBox::Clear() {
    ItemData.reset();
    TreasureData.reset();
    for (engine::Label* label : {TurnText, StackText, EternalText}) SetCounter(*label, 0, false);
    InvenCell::Clear();
}

void InvenBox::ShowOwned(const ImageRef& picture, ItemRare rare, const std::string& name, int count) {
    // A count of 3 turns "Key" into "KeyX3"; a count of 1 leaves the name as it is.
    ShowRecord(picture, rare, engine::Color::White(), name,
               count != 1 ? name + "X" + std::to_string(count) : name);
}

void InvenBox::SettingItem(std::shared_ptr<StageItemData> data, int count) {
    // The data is taken by value, so the instance survives this reset even if this cell was its
    // last other holder.
    Clear();
    const ::ItemData& record = ItemManager::Instance().GetItemData(data->item);
    // An item may have no effect, and then its counters stay hidden. The data itself must not be
    // null, as it is dereferenced unchecked.
    const SpinEventBase* effect = data->GetSpinEvent();
    SetCounter(*TurnText, data->TurnIndex, effect && effect->GetShowTurnFlag());
    SetCounter(*StackText, data->Stack, effect && effect->GetShowStackFlag());
    SetCounter(*EternalText, data->EternalPlusGold, effect && effect->GetShowEternalFlag());
    ShowOwned(record.Image, record.Rare, record.Name, count);
    // Moved last, since the lines above still read from it.
    ItemData = std::move(data);
}

void InvenBox::SettingTreasure(std::shared_ptr<StageTreasureData> data, int count) {
    Clear();
    const ::TreasureData& record = TreasureManager::Instance().GetTreasureData(data->treasure);
    const TreasureSpinEventBase* effect = data->GetSpinEvent();
    // A treasure sets only turn and stack; the eternal badge stays hidden from Clear.
    SetCounter(*TurnText, data->Turn, effect && effect->GetShowTurnFlag());
    SetCounter(*StackText, data->Stack, effect && effect->GetShowStackFlag());
    ShowOwned(record.Image, record.Rare, record.Name, count);
    TreasureData = std::move(data);
}
