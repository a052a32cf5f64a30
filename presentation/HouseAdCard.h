#pragma once
// The house ad on screen: a card over everything (it lives in the persistent layer) with a short
// announcement from the game's world, a countdown that says how long until the reward, a bar that
// fills as it runs, and a close button. Closing before the countdown has ended earns nothing; the
// text says so while it runs. The back key closes it like the button (it registers as a popup).
//
// The countdown follows the player's seconds, not the game's speed: the card is given the real
// length of each frame.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "online/HouseAds.h"
#include "presentation/PopupBase.h"

class HouseAdCard final : public PopupBase, public HouseAdScreen {
public:
    static constexpr const char* kRewardedStr = "보상을 받았어요! 닫고 계속하세요.";
    static constexpr const char* kEarlyCloseStr = "지금 닫으면 보상을 받을 수 없어요.";

    // `realSeconds` gives the real length of the current frame; without it the frame's update step
    // is used.
    explicit HouseAdCard(std::function<float()> realSeconds = {});

    // HouseAdScreen: false while another ad is on the card.
    bool Present(std::shared_ptr<HouseRewardedAd> ad) override;
    // Closes the card and the ad on it (without the reward when it has not been earned yet).
    void Close() override;

    engine::Button& CloseButton() { return *close_; }
    const engine::Label& CountdownText() const { return *countdown_; }
    const std::shared_ptr<HouseRewardedAd>& Showing() const { return ad_; }
    // "보상까지 N초" with N the whole seconds left, rounded up (so it never reads 0 before the end).
    static std::string CountdownStr(float remaining);

protected:
    void Update(float dt) override;

private:
    void Refresh();

    std::function<float()> realSeconds_;
    std::shared_ptr<HouseRewardedAd> ad_;
    size_t shownCount_ = 0;
    engine::Image* picture_ = nullptr;
    engine::Label* headline_ = nullptr;
    engine::Label* body_ = nullptr;
    engine::Label* countdown_ = nullptr;
    engine::Label* hint_ = nullptr;
    engine::Image* barFill_ = nullptr;
    engine::Button* close_ = nullptr;
};
