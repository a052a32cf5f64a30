// Draws the popups offscreen at the phone's 540 x 960, over a stand-in of the game screen, and
// keeps the pictures (option-popup.png, yes-no-popup.png, intro-option-popup.png, quit-popup.png,
// no-ads-popup.png in the test folder of the build) to look at. The checks catch a popup that does not dim,
// does not draw its panel, or draws its panel somewhere else.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/VirtualClock.h"
#include "engine/ui/Application.h"
#include "engine/ui/Image.h"
#include "online/LoginManager.h"
#include "presentation/EffectManager.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/NoAdsPopup.h"
#include "presentation/OptionPopup.h"
#include "presentation/UIManager.h"
#include "presentation/YesNoPopup.h"
#include "progression/PlayerData.h"
#include "tests/presentation/PopupBackdrop.h"

namespace {

class PopupScreenshot : public ::testing::Test {
protected:
    PopupScreenshot() : app(PhoneScreen()), loop(clock), ui(loop.Tasks()) {
        slots = AddGameStandIn(app.GetCanvas());
        ui.MainCanvas = &app.GetCanvas();
    }

    engine::SurfacePtr Shoot(const std::string& file) {
        app.RequestScreenshot(file);
        app.RunFrame();
        EXPECT_FALSE(app.ScreenshotError().has_value()) << *app.ScreenshotError();
        return app.GetMedia().GetRenderer().ReadPixels();
    }

    engine::Application app;
    engine::VirtualClock clock;
    engine::FrameLoop loop;
    UIManager ui;
    PlayerData profile;
    std::vector<engine::Node*> slots;
};

}  // namespace

TEST_F(PopupScreenshot, OptionPopupAndConfirmationDrawDimmedOverTheGame) {
    LoginManager::ForgetUser();
    app.RunFrame();
    const engine::SurfacePtr before = app.GetMedia().GetRenderer().ReadPixels();
    const Rgb slotBefore = PixelAt(*before, 270 - 100, 480 + 200);  // a slot outside the panel? no: below it
    const Rgb cornerBefore = PixelAt(*before, 20, 20);

    profile.BGMMuteFlag = true;
    OptionPopup& options = app.GetCanvas().AddChild<OptionPopup>("Options", profile);
    options.Open();
    const engine::SurfacePtr optionShot = Shoot("option-popup.png");
    // Behind the popup the game is darker; the panel in the middle is the light cream.
    EXPECT_LT(PixelAt(*optionShot, 20, 20).Brightness(), cornerBefore.Brightness() * 0.6);
    // (The panel's margin beside its rows.)
    EXPECT_GT(PixelAt(*optionShot, 66, 480).Brightness(), 3 * 235);
    EXPECT_NE(PixelAt(*optionShot, 66, 480).Brightness(), slotBefore.Brightness());

    options.Close();
    YesNoPopup& confirm = app.GetCanvas().AddChild<YesNoPopup>(
        "Confirm", "확인", "이 아이템을 제거할까요?\n제거한 아이템은 되돌릴 수 없습니다.");
    confirm.Open([] {});
    const engine::SurfacePtr confirmShot = Shoot("yes-no-popup.png");
    EXPECT_LT(PixelAt(*confirmShot, 20, 20).Brightness(), cornerBefore.Brightness() * 0.6);
    EXPECT_GT(PixelAt(*confirmShot, 270, 440).Brightness(), 3 * 235);
    // The confirmation is shorter than the options: well above its panel the dimmed game shows.
    EXPECT_LT(PixelAt(*confirmShot, 270, 200).Brightness(), PixelAt(*before, 270, 200).Brightness());
}

// The title's options and the two notices, each dimming the game with its cream panel in the middle.
TEST_F(PopupScreenshot, TitleOptionsQuitAndNoAdvertisementDrawDimmedOverTheGame) {
    LoginManager::RememberUser("guest-7f3a91c2");
    app.RunFrame();
    const engine::SurfacePtr before = app.GetMedia().GetRenderer().ReadPixels();
    const Rgb cornerBefore = PixelAt(*before, 20, 20);

    profile.SFXMuteFlag = true;
    profile.StoryRePlayFlag = true;
    Intro_OptionPopup& options = app.GetCanvas().AddChild<Intro_OptionPopup>("IntroOptions", profile);
    GameQuitPopup& quit = app.GetCanvas().AddChild<GameQuitPopup>("Quit", [] {});
    NoAdsPopup& noAds = app.GetCanvas().AddChild<NoAdsPopup>("NoAds");
    struct Shot {
        PopupBase* popup;
        const char* file;
        int panelY;  // a point of the panel's body, between its texts
    };
    const Shot shots[] = {{&options, "intro-option-popup.png", 478},
                          {&quit, "quit-popup.png", 400},
                          {&noAds, "no-ads-popup.png", 400}};
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.file);
        shot.popup->Open();
        const engine::SurfacePtr picture = Shoot(shot.file);
        EXPECT_LT(PixelAt(*picture, 20, 20).Brightness(), cornerBefore.Brightness() * 0.6);
        EXPECT_GT(PixelAt(*picture, 60, shot.panelY).Brightness(), 3 * 235);
        shot.popup->Close();
    }
    EXPECT_TRUE(ui.OpenPopups.empty());
    LoginManager::ForgetUser();
}

// The painted effects as the renderer draws them over slots, a quarter of a second in.
TEST_F(PopupScreenshot, EffectsDrawOverTheirSlots) {
    EffectManager& effects = app.GetCanvas().AddChild<EffectManager>(loop.Tasks());
    effects.AddGameEffects(app.Sprites(), app.GetMedia().GetRenderer());
    app.RunFrame();  // lays the new pools out
    const Effect kinds[] = {Effect::Blade,           Effect::Fire_Explosion, Effect::Heart,
                            Effect::Thunder,         Effect::Water_Circle,   Effect::Energy_Hit,
                            Effect::Smoke_Explosion, Effect::Acid_Hit,       Effect::Fire_Upgrade,
                            Effect::Energy_Blink};
    for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_GT(effects.Play(kinds[i], *slots[i * 2]), 0.0f);
    const engine::SurfacePtr before = app.GetMedia().GetRenderer().ReadPixels();
    for (int i = 0; i < 15; ++i) loop.Tick();
    const engine::SurfacePtr shot = Shoot("effects-on-slots.png");
    // Something is drawn over the slots: the frame differs from the plain stand-in in many places.
    int changed = 0;
    for (int y = 0; y < 960; y += 4)
        for (int x = 0; x < 540; x += 4)
            changed += PixelAt(*shot, x, y).Brightness() != PixelAt(*before, x, y).Brightness() ? 1 : 0;
    EXPECT_GT(changed, 500);
}
