/*
 * Shows one house ad at a time on a popup card and drives its countdown. Present takes shared
 * ownership of the ad, fills in the next announcement and opens the card. Update then advances the
 * ad and redraws the texts and bar from its state, so the card keeps no timer of its own. Close
 * releases the ad, closes it and hides the card, after which Present accepts another.
 */
#include "presentation/HouseAdCard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

struct Announcement {
    const char* picture;
    const char* headline;
    const char* body;
};

// The house ads take turns; each is a notice from a business of the game's town.
constexpr std::array<Announcement, 3> kAnnouncements{{
    {"emoji:🏦", "고블린 은행 특별 상환 주간",
     "이자는 그대로, 마음만은 가볍게!\n오늘도 한 바퀴 돌리고 빚을 갚으세요."},
    {"emoji:🍺", "여관 '황금 맥주잔'", "슬롯 한 판 뒤엔 시원한 맥주 한 잔.\n모험가는 첫 잔 반값!"},
    {"emoji:🐉", "용의 보물 경매장", "반짝이는 유물이 새 주인을 기다립니다.\n이번 주말, 광장에서 만나요."},
}};

constexpr float kBarWidth = 640.0f;
constexpr float kBarHeight = 36.0f;

}  // namespace

HouseAdCard::HouseAdCard(std::function<float()> realSeconds)
    : PopupBase("HouseAdCard"), realSeconds_(std::move(realSeconds)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {880.0f, 1080.0f});
    UiTheme::AddTitle(panel, "광고");

    picture_ = &panel.AddChild<engine::Image>("Picture");
    picture_->SetRect(RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -130.0f}, {240.0f, 240.0f}));
    // With the pivot at the top edge, the negative offsets of the picture and the texts below it
    // measure down from the panel's top.
    picture_->Rect().pivot = {0.5f, 1.0f};
    picture_->SetPreserveAspect(true);
    picture_->SetRaycastTarget(false);

    headline_ =
        &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -390.0f}, {780.0f, 90.0f}), "",
                          UiTheme::kTitleSize, UiTheme::kText, true);
    headline_->Rect().pivot = {0.5f, 1.0f};
    body_ = &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 1.0f}, {0.0f, -490.0f}, {780.0f, 170.0f}),
                              "", UiTheme::kBodySize, UiTheme::kText);
    body_->Rect().pivot = {0.5f, 1.0f};

    countdown_ =
        &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 250.0f}, {780.0f, 70.0f}), "",
                          UiTheme::kBodySize, UiTheme::kText, true);
    engine::Image& track = panel.AddChild<engine::Image>("Bar");
    track.SetRect(RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 190.0f}, {kBarWidth, kBarHeight}));
    track.SetRoundedFill(kBarHeight * 0.5f);
    track.SetColor(UiTheme::kRow);
    track.SetOutline(UiTheme::kPanelEdge, 4.0f);
    track.SetRaycastTarget(false);
    // A child of the track, so its anchors are fractions of the track's width and Refresh can set
    // progress without knowing pixels.
    barFill_ = &track.AddChild<engine::Image>("Fill");
    barFill_->SetRoundedFill(kBarHeight * 0.5f);
    barFill_->SetColor(UiTheme::kPrimary);
    barFill_->SetRaycastTarget(false);
    hint_ = &UiTheme::AddText(panel, RectTransform::Pinned({0.5f, 0.0f}, {0.0f, 90.0f}, {780.0f, 60.0f}), "",
                              UiTheme::kSmallSize, UiTheme::kSubtleText);

    close_ = &UiTheme::AddCloseButton(panel);
    close_->onClick.AddListener([this] { Close(); });
}

std::string HouseAdCard::CountdownStr(float remaining) {
    // Rounding up turns 4.2 into 5, and 0 shows only once the time is used up; negative values
    // count as 0.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.0f)));
    return "보상까지 " + std::to_string(seconds) + "초";
}

bool HouseAdCard::Present(std::shared_ptr<HouseRewardedAd> ad) {
    // A refusal changes nothing: the ad on the card keeps running and the turn counter stays put.
    if (ad_ || !ad) return false;
    ad_ = std::move(ad);
    // The remainder wraps the turn: the fourth accepted ad shows the first announcement again.
    const Announcement& shown = kAnnouncements[shownCount_++ % kAnnouncements.size()];
    picture_->SetSprite(shown.picture);
    headline_->SetText(shown.headline);
    body_->SetText(shown.body);
    // Filled in before opening, so the card does not appear with the previous ad's countdown and
    // bar.
    Refresh();
    Open();
    return true;
}

void HouseAdCard::Close() {
    // Let go first: closing the ad loads the next one, which may come straight back here.
    if (std::shared_ptr<HouseRewardedAd> ad = std::exchange(ad_, nullptr)) ad->Close();
    // Reached without an ad too, so closing an idle card is just a popup close.
    PopupBase::Close();
}

void HouseAdCard::Update(float dt) {
    if (!ad_) return;
    // Advanced before the redraw, so the texts show this frame's time, and the reward text appears
    // in the frame the ad counts as watched.
    ad_->Advance(realSeconds_ ? realSeconds_() : dt);
    Refresh();
}

void HouseAdCard::Refresh() {
    if (!ad_) return;
    const bool watched = ad_->Watched();
    countdown_->SetText(watched ? kRewardedStr : CountdownStr(ad_->Remaining()));
    hint_->SetText(watched ? "" : kEarlyCloseStr);
    const float seconds = ad_->Seconds();
    // With 15 seconds in all and 6 left, 1 - 6 / 15 = 0.6 of the bar is filled. An ad without
    // length counts as done, which also avoids a division by zero.
    const float done = seconds > 0.0f ? 1.0f - ad_->Remaining() / seconds : 1.0f;
    RectTransform fill = RectTransform::Stretched();
    fill.anchorMax.x = std::clamp(done, 0.0f, 1.0f);
    barFill_->SetRect(fill);
    // At zero progress the fill is hidden instead of being laid out with no width.
    barFill_->SetActive(done > 0.0f);
}
