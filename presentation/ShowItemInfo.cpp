/*
 * Shows a floating panel describing one item or treasure, taken from a pool. A panel starts out
 * held: Update counts openTime and fills the bar while the pointer is down, and a release before
 * it locks closes it. Once locked it stays until a press that opens no link, and a link in its
 * description can open a further panel the same way. When that one locks too, it takes over the
 * older panels as its chain, so closing the newest closes them all. The open panels stand in one
 * shared registry, oldest first.
 */
#include "presentation/ShowItemInfo.h"

#include "catalogue/ItemData.h"
#include "catalogue/ItemManager.h"
#include "catalogue/TreasureData.h"
#include "catalogue/TreasureManager.h"
#include "controller/StageGameManager.h"
#include "engine/ui/Application.h"
#include "presentation/SlotLook.h"
#include "presentation/UIManager.h"
#include "presentation/UiTheme.h"

#include <algorithm>

using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr float kPad = 34.0f;
constexpr float kRowHeight = 56.0f;
constexpr float kGap = 16.0f;
constexpr float kFillHeight = 12.0f;  // the hold bar along the bottom edge
constexpr float kTextWidth = ShowItemInfo::kWidth - 2 * kPad;

// Shared by all panels. Begin adds a panel at the end; BackTrans and the destructor take it out.
std::vector<ShowItemInfo*>& Registry() {
    static std::vector<ShowItemInfo*> panels;
    return panels;
}

void Forget(ShowItemInfo* panel) {
    std::vector<ShowItemInfo*>& panels = Registry();
    panels.erase(std::remove(panels.begin(), panels.end(), panel), panels.end());
}

// Takes the top distance as a positive number growing downwards, while the canvas has y up, hence
// the sign change.
RectTransform TopLeft(float left, float top, Vec2 size) {
    return RectTransform::Pinned({0.0f, 1.0f}, {left, -top}, size);
}

// The rarity colour, adjusted to be readable on the panel's background.
engine::Color TextColor(ItemRare rare) {
    const RgbColor rgb = ItemData::GetRareColor(rare);
    return engine::ReadableOn(engine::Color{rgb.r, rgb.g, rgb.b, 255}, UiTheme::kPanel);
}

// "<size=100%><sprite name="4_Wood_Box"></size>" above the display name.
std::string NameLine(const std::string& sprite, const std::string& name) {
    return "<size=100%><sprite name=\"" + sprite + "\"></size>\n" + name;
}

}  // namespace

ShowItemInfo::ShowItemInfo(engine::Application& app, std::string name)
    : ObjectPoolObj(std::move(name)), app_(app) {
    SetRect(RectTransform::Pinned({0.5f, 0.5f}, {0, 0}, {kWidth, 400}));
    // The panel is its own alpha group, so Show and Place hide and reveal it as a whole.
    Group = this;
    My = this;
    BG = &AddChild<engine::Image>("BG");
    BG->SetRect(RectTransform::Stretched());
    BG->SetRoundedFill(36.0f);
    BG->SetColor(UiTheme::kPanel);
    BG->SetOutline(UiTheme::kPanelEdge, 6.0f);
    BG->SetDropShadow(engine::Color{12, 8, 24, 120}, {0, -12});
    BG->SetRaycastTarget(true);  // a press on the panel is the panel's (its links), not what lies below
    Fill = &AddChild<engine::Image>("Fill");
    Fill->SetRect(RectTransform::Pinned({0.0f, 0.0f}, {kPad, 14}, {0, kFillHeight}));
    Fill->SetRoundedFill(kFillHeight * 0.5f);
    Fill->SetColor(UiTheme::kPrimary);

    Box = &AddChild<engine::Node>("Box");
    Box->SetRect(RectTransform::Stretched());
    NameText =
        &UiTheme::AddText(*Box, TopLeft(kPad, kPad, {kTextWidth, 120}), "", 50.0f, UiTheme::kText, true);
    RareText = &UiTheme::AddText(*Box, TopLeft(kPad, 0, {200, kRowHeight}), "", 40.0f, UiTheme::kText, true);
    RareText->Style().align = engine::TextAlign::Left;
    RareText->Style().wrap = false;
    KindImage = &Box->AddChild<engine::Image>("KindImage");
    KindImage->SetPreserveAspect(true);
    KindText = &UiTheme::AddText(*Box, TopLeft(0, 0, {300, kRowHeight}), "", 38.0f, UiTheme::kSubtleText);
    KindText->Style().align = engine::TextAlign::Left;
    KindText->Style().wrap = false;
    DescriptionText = &UiTheme::AddText(*Box, TopLeft(kPad, 0, {kTextWidth, 100}), "", 38.0f);
    DescriptionText->Style().align = engine::TextAlign::Left;
    // The catalogue's tag colours ("골드", "효과", rarities) are made to read on the panel.
    DescriptionText->Style().readableOn = UiTheme::kPanel;
    DescriptionText->Style().verticalAlign = engine::TextVerticalAlign::Top;
    DescriptionText->Style().lineSpacing = 1.15f;
    // The parts let presses through to the panel, and OnPointerDown asks the description for the
    // link under the pointer.
    for (engine::Node* part : {static_cast<engine::Node*>(NameText), static_cast<engine::Node*>(RareText),
                               static_cast<engine::Node*>(KindImage), static_cast<engine::Node*>(KindText),
                               static_cast<engine::Node*>(DescriptionText), static_cast<engine::Node*>(Fill)})
        part->SetRaycastTarget(false);
}

ShowItemInfo::~ShowItemInfo() {
    // A destroyed panel must not stay in the registry as a dangling pointer.
    Forget(this);
}

const std::vector<ShowItemInfo*>& ShowItemInfo::OpenPanels() {
    return Registry();
}

bool ShowItemInfo::CloseNewest() {
    const std::vector<ShowItemInfo*>& panels = Registry();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) {
        // Panels that handed over to a newer one are still registered but have UpdateFlag off;
        // they are passed over because they close with that newer panel.
        if ((*it)->UpdateFlag) {
            (*it)->BackTrans();
            // Returns at once: BackTrans erases from the vector being walked, which invalidates
            // the iterator.
            return true;
        }
    }
    return false;
}

// Turns a screen point into canvas units measured from the canvas centre, as Place expects. The
// lower bound on the scale avoids a division by zero.
Vec2 ShowItemInfo::CanvasPoint(const engine::Canvas& canvas, Vec2 screen) {
    const Vec2 world = canvas.ScreenToWorld(screen);
    const float scale = std::max(canvas.Scale(), 1e-6f);
    return {world.x / scale - engine::Canvas::kReferenceSize.x * 0.5f,
            world.y / scale - engine::Canvas::kReferenceSize.y * 0.5f};
}

// Gives null when there is no UI manager, no pool or no item, so callers have to check the result.
// The pool keeps ownership of the panel.
ShowItemInfo* ShowItemInfo::OpenFor(Item item, Vec2 _pos) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowItemInfo_ObjectPool || item == Item::Null) return nullptr;
    ShowItemInfo& panel = ui->ShowItemInfo_ObjectPool->GetObj();
    panel.Open(ItemManager::Instance().GetItemData(item), _pos);
    return &panel;
}

ShowItemInfo* ShowItemInfo::OpenFor(Treasure treasure, Vec2 _pos) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowItemInfo_ObjectPool || treasure == Treasure::Null) return nullptr;
    ShowItemInfo& panel = ui->ShowItemInfo_ObjectPool->GetObj();
    panel.Open(TreasureManager::Instance().GetTreasureData(treasure), _pos);
    return &panel;
}

// Clears what a reused panel kept from its last showing. Forget before the push leaves a single
// entry, now at the newest end.
void ShowItemInfo::Begin() {
    New_ItemInfo = nullptr;
    openTime = 0.0f;
    UpdateFlag = true;
    ClickFlag = false;
    ++openings_;
    SetFill(0.0f);
    Forget(this);
    Registry().push_back(this);
}

void ShowItemInfo::Open(const ItemData& _data, Vec2 _pos) {
    Begin();
    // Show has to come before Place, which needs the box size that Show measures.
    Show(SpriteName(_data.Item), _data.GetNameStr(), _data.Rare, _data.Kind,
         _data.Sort_ItemDescription(kDescriptionIndent));
    Place(_pos);
}

void ShowItemInfo::Open(const TreasureData& _data, Vec2 _pos) {
    Begin();
    Show(SpriteName(_data.treasure), _data.GetNameStr(), _data.Rare, _data.Kind,
         StageGameManager::CombineDescription(_data.GetDescriptionStr(kDescriptionIndent), true));
    Place(_pos);
}

void ShowItemInfo::Show(const std::string& sprite, const std::string& name, ItemRare rare, ItemKind kind,
                        std::string description) {
    NameText->SetText(NameLine(sprite, name));
    RareText->SetText(std::string(ItemData::GetRareStr(rare)));
    RareText->SetColor(TextColor(rare));
    BG->SetOutline(SlotLook::RareEdge(rare), 6.0f);
    const ImageRef kindImage = ItemData::GetKindImage(kind);
    // A kind without a picture hides its label as well; both are switched on again when the panel
    // is reused for a kind that has one.
    KindImage->SetActive(!kindImage.IsNone());
    KindText->SetActive(!kindImage.IsNone());
    if (!kindImage.IsNone()) {
        KindImage->SetSprite(kindImage.text);
        KindText->SetText(SlotLook::KindLabel(kind));
    }
    DescriptionText->SetText(std::move(description));

    // Laid out from the measured texts, top to bottom: name, rarity and family, description.
    Group->SetGroupAlpha(0.0f);
    const float scale = app_.CanvasScale();
    const auto height = [&](engine::Label& label) {
        if (label.Text().empty()) return 0.0f;
        // Measured at the canvas scale and the width the label will have, so the wrapping matches
        // what is drawn.
        return label.Painter().Measure(app_.Fonts(), label.Text(), label.Style(), kTextWidth, scale).y;
    };
    // For a name 120 high and a description 200 high, the row starts at 34 + 120 + 16 = 170, the
    // description at 170 + 56 + 16 = 242, and the box is 242 + 200 + 34 + 12 = 488 high.
    float y = kPad;
    const float nameHeight = height(*NameText);
    NameText->SetRect(TopLeft(kPad, y, {kTextWidth, nameHeight}));
    y += nameHeight + kGap;
    RareText->SetRect(TopLeft(kPad, y, {200, kRowHeight}));
    // A picture 52 high in a row of 56 needs 2 units above it to be centred; the label at 264
    // starts 12 units after the picture's end at 252.
    KindImage->SetRect(TopLeft(kPad + 200, y + 2, {52, 52}));
    KindText->SetRect(TopLeft(kPad + 264, y, {kTextWidth - 264, kRowHeight}));
    y += kRowHeight + kGap;
    const float descriptionHeight = height(*DescriptionText);
    DescriptionText->SetRect(TopLeft(kPad, y, {kTextWidth, descriptionHeight}));
    // Leaves 46 units under the description; the hold bar, 14 up and 12 high, fits inside them.
    y += descriptionHeight + kPad + kFillHeight;
    boxSize_ = {kWidth, y};
    SetActive(true);
    SetSiblingIndex(-1);
}

void ShowItemInfo::Place(Vec2 _pos) {
    // Moves the panel from the given point towards the middle of the canvas: left from the right
    // half, right from the left half.
    const Vec2 target{_pos.x >= 0 ? _pos.x - Move_X : _pos.x + Move_X, _pos.y};
    // The whole box stays inside the canvas less the margin (centred when it cannot).
    const Vec2 room = engine::Canvas::kReferenceSize - Vec2{kCanvasMargin, kCanvasMargin};
    const auto keep = [](float at, float box, float span) {
        // The furthest the centre may lie from the middle: a box 600 wide in a span of 1000 may
        // move 200 either way. A box larger than the span gets 0 and is centred.
        const float limit = std::max(0.0f, (span - box) * 0.5f);
        return std::clamp(at, -limit, limit);
    };
    Rect().sizeDelta = boxSize_;
    Rect().anchoredPosition = {keep(target.x, boxSize_.x, room.x), keep(target.y, boxSize_.y, room.y)};
    Group->SetGroupAlpha(1.0f);
}

// Fractions above 1 give the full width, and at 0 the bar is hidden altogether.
void ShowItemInfo::SetFill(float fraction) {
    Fill->Rect().sizeDelta.x = (kWidth - 2 * kPad) * std::clamp(fraction, 0.0f, 1.0f);
    Fill->SetActive(fraction > 0.0f);
}

// Skips the hold for a panel that should stay without one. The max keeps a longer time already
// counted.
void ShowItemInfo::Stay() {
    openTime = std::max(openTime, OpenLimitTime);
    SetFill(1.0f);
}

void ShowItemInfo::PointerUp() {
    if (!GetLockFlag()) BackTrans();
}

void ShowItemInfo::BackTrans() {
    UpdateFlag = false;
    Forget(this);
    ObjectPoolObj::BackTrans();
    // The chain goes with its newest panel.
    std::vector<ShowItemInfo*> links = std::move(LinkShowItemInfos);
    LinkShowItemInfos.clear();
    for (ShowItemInfo* linked : links) linked->BackTrans();
}

void ShowItemInfo::OnPointerDown(const engine::PointerEvent& e) {
    // Links work only on a locked panel that has not handed over to a newer one.
    if (!UpdateFlag || !GetLockFlag()) return;
    const std::optional<std::string> link = DescriptionText->LinkAt(e.screen);
    if (!link) return;
    ShowItemInfo* opened = nullptr;
    if (const std::optional<Item> item = ParseEnum<Item>(*link); item && *item != Item::Null) {
        // An item's panel is placed from this panel's own position, a treasure's from the pressed
        // point.
        opened = OpenFor(*item, Rect().anchoredPosition);
    } else if (const std::optional<Treasure> treasure = ParseEnum<Treasure>(*link);
               treasure && *treasure != Treasure::Null) {
        opened = OpenFor(*treasure, CanvasPoint(app_.GetCanvas(), e.screen));
    }
    if (!opened) return;
    New_ItemInfo = opened;
    // Tells Update that this press opened a link, so that it does not also close the panel.
    ClickFlag = true;
}

void ShowItemInfo::Update(float) {
    if (!UpdateFlag) return;
    const engine::InputState& input = app_.Input();
    if (!GetLockFlag()) {
        // The hold is the player's time, whatever speed the game runs at.
        openTime += app_.Time().unscaledDeltaTime;
        SetFill(openTime / OpenLimitTime);
        if (input.PointerWentUp()) PointerUp();
        // A panel still being held goes no further, so the rules below apply only to locked ones.
        // A release after locking leaves it open.
        return;
    }
    if (input.PointerWentDown() && !ClickFlag) {
        BackTrans();
        return;
    }
    // The release that ends the hold on a linked panel settles which of the two remains active.
    if (input.PointerWentUp() && New_ItemInfo) {
        ShowItemInfo* linked = New_ItemInfo;
        New_ItemInfo = nullptr;
        if (linked->GetLockFlag()) {
            // If A opened B and B now opens C, C receives A and then B, while B's own list is
            // emptied. Closing C therefore returns both, each once.
            linked->LinkShowItemInfos.insert(linked->LinkShowItemInfos.end(), LinkShowItemInfos.begin(),
                                             LinkShowItemInfos.end());
            linked->LinkShowItemInfos.push_back(this);
            LinkShowItemInfos.clear();
            // This panel stays visible but stops reacting; the newest one now takes the presses.
            UpdateFlag = false;
        } else {
            linked->BackTrans();
            // The link was let go too early, so this panel is active again and the next press
            // outside a link closes it.
            ClickFlag = false;
        }
    }
}

// The factory keeps a reference to the application, which must outlive the pool.
ShowItemInfoPopup_ObjectPool::ShowItemInfoPopup_ObjectPool(engine::Node& layer, engine::Application& app)
    : ObjectPool<ShowItemInfo>(
          layer, [&app](engine::Node& home) -> ShowItemInfo& { return home.AddChild<ShowItemInfo>(app); },
          4) {}

std::unique_ptr<ShowItemInfoPopup_ObjectPool> ShowItemInfoPopup_ObjectPool::AddLayer(engine::Node& root,
                                                                                     engine::Application& app,
                                                                                     UIManager& ui) {
    auto& layer = root.AddChild<engine::Node>("ItemInfos");
    layer.SetRect(engine::RectTransform::Stretched());
    auto pool = std::make_unique<ShowItemInfoPopup_ObjectPool>(layer, app);
    // The UI manager gets only a plain pointer; the caller owns the pool and must keep it alive as
    // long as panels may be opened.
    ui.ShowItemInfo_ObjectPool = pool.get();
    return pool;
}
