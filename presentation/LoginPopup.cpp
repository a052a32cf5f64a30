/*
 * Shows the state of signing in as one of three groups on a single panel: waiting, choosing an
 * account, or server out of reach. LoadingOpen, LoginOpen and UnreachableOpen switch the group
 * through Show, and the buttons call back into the manager given to Connect. Close then picks the
 * step that follows, from the callbacks in next_.
 */
#include "presentation/LoginPopup.h"

#include "online/AnalysticManager.h"
#include "presentation/UiTheme.h"

using engine::RectTransform;

namespace {

constexpr engine::Vec2 kCentre{0.5f, 0.5f};

engine::Node& AddGroup(engine::Image& panel, const char* name) {
    engine::Node& group = panel.AddChild<engine::Node>(name);
    // Each group covers the whole panel, so the three lie on top of each other and Show has to
    // keep a single one active.
    group.SetRect(RectTransform::Stretched());
    return group;
}

}  // namespace

LoginPopup::LoginPopup(std::string name) : PopupBase(std::move(name)) {
    SetRect(RectTransform::Stretched());
    UiTheme::AddDim(*this);
    engine::Image& panel = UiTheme::AddPanel(*this, {860, 720});
    UiTheme::AddTitle(panel, "로그인");

    loading_ = &AddGroup(panel, "LoadingObj");
    UiTheme::AddText(*loading_, RectTransform::Pinned(kCentre, {0, -20}, {760, 200}), "접속 중...");

    login_ = &AddGroup(panel, "LoginObj");
    UiTheme::AddText(*login_, RectTransform::Pinned(kCentre, {0, 150}, {760, 120}),
                     "기록을 지키려면 로그인하세요.", UiTheme::kSmallSize, UiTheme::kSubtleText);
    idToken_ =
        &UiTheme::AddButton(*login_, RectTransform::Pinned(kCentre, {0, 10}, {640, UiTheme::kButtonHeight}),
                            "계정으로 로그인", UiTheme::ButtonKind::Primary);
    guest_ =
        &UiTheme::AddButton(*login_, RectTransform::Pinned(kCentre, {0, -160}, {640, UiTheme::kButtonHeight}),
                            "게스트로 시작", UiTheme::ButtonKind::Secondary);

    unreachable_ = &AddGroup(panel, "UnreachableObj");
    UiTheme::AddText(*unreachable_, RectTransform::Pinned(kCentre, {0, 150}, {760, 140}),
                     "서버에 연결할 수 없어요.\n잠시 후 다시 시도해 주세요.");
    retry_ = &UiTheme::AddButton(*unreachable_,
                                 RectTransform::Pinned(kCentre, {0, -40}, {640, UiTheme::kButtonHeight}),
                                 "다시 시도", UiTheme::ButtonKind::Primary);
    offline_ = &UiTheme::AddButton(*unreachable_,
                                   RectTransform::Pinned(kCentre, {0, -200}, {640, UiTheme::kButtonHeight}),
                                   "오프라인으로 플레이", UiTheme::ButtonKind::Secondary);
    // Starts hidden; the first call of Show opens it.
    SetActive(false);
}

void LoginPopup::Connect(LoginManager& manager, Next next) {
    next_ = std::move(next);
    // A button gets its action by dropping the earlier ones first.
    guest_->onClick.RemoveAllListeners();
    // The four handlers hold the manager by reference, so it must live as long as these buttons
    // can be pressed. Connecting again replaces both the handlers and next_.
    guest_->onClick.AddListener([&manager] { manager.SignIn_Guest(); });
    idToken_->onClick.RemoveAllListeners();
    idToken_->onClick.AddListener([&manager] { manager.SignIn_Google(); });
    retry_->onClick.RemoveAllListeners();
    retry_->onClick.AddListener([&manager] { manager.Retry(); });
    offline_->onClick.RemoveAllListeners();
    offline_->onClick.AddListener([&manager] { manager.PlayOffline(); });
}

void LoginPopup::Show(engine::Node& group) {
    for (engine::Node* each : {loading_, login_, unreachable_}) each->SetActive(each == &group);
    // A change of group while the popup is open swaps the contents without opening it a second
    // time.
    if (!IsOpen()) Open();
}

void LoginPopup::LoadingOpen() {
    Show(*loading_);
}

void LoginPopup::LoginOpen(bool idTokenButton) {
    // Set before the group is shown, so the button does not appear for a moment when it is not
    // wanted.
    idToken_->SetActive(idTokenButton);
    Show(*login_);
}

void LoginPopup::UnreachableOpen() {
    Show(*unreachable_);
}

void LoginPopup::Close() {
    // This popup closes first, so whatever opens next does so after it is gone.
    PopupBase::Close();
    // The invitation is reported only where there is one to show.
    if (next_.openTutorialInvitation && next_.tutorialPlayed && !next_.tutorialPlayed()) {
        AnalysticManager::AnalysticStr("Tutorial_Open");
        next_.openTutorialInvitation();
        return;
    }
    // The order matters: refreshQuests runs even when no quest popup is set, and the popup opens
    // only if the refresh reports renewed quests.
    if (next_.refreshQuests && next_.refreshQuests() && next_.openQuestPopup) next_.openQuestPopup();
}
