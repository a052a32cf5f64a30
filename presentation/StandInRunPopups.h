#pragma once
// Plain popups for the steps between spins, until the turn-economy popups (item offer, tax,
// treasure offer, stories) take their place: they show the offer or the instalment and carry out
// the run's rules through the same operations (ItemOffer, the run controller), so a run plays
// on from spin to spin. Replace this class as a whole with the real popups: MainScene only
// knows it as the IRunPopups of its run.
//
// Every stand-in names its main button "PrimaryButton" and the item offer its cards "Offer0",
// "Offer1"...: the attract mode presses them.

#include "economy/ItemOffer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/ItemBox.h"
#include "presentation/PopupBase.h"
#include "slot/SlotViews.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GoldUIManager;
class StageGameManager;

// The item offer: three cards and a way to skip.
class StandInOfferPopup : public PopupBase {
public:
    static constexpr int kCards = ItemOffer::kFullSize;

    explicit StandInOfferPopup(StageGameManager& game);

    void Show(const std::vector<Item>* saved);
    engine::Button& Card(int i) { return *cards_[size_t(i)]; }
    engine::Button& SkipButton() { return *skip_; }
    const ItemOffer& Offer() const { return offer_; }

private:
    void Take(size_t index);

    ItemOffer offer_;
    std::vector<engine::Button*> cards_;
    std::vector<ItemBox*> boxes_;
    std::vector<engine::Label*> rarities_;
    engine::Button* skip_ = nullptr;
};

// A message with one button: the greeting's start money, an instalment, the end of a run.
class StandInMessagePopup : public PopupBase {
public:
    explicit StandInMessagePopup(std::string name);

    void Show(std::string title, std::string message, std::string button, std::function<void()> action);
    engine::Button& PrimaryButton() { return *button_; }

private:
    engine::Label* title_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Label* buttonText_ = nullptr;
    engine::Button* button_ = nullptr;
};

class StandInRunPopups final : public IRunPopups {
public:
    struct Hooks {
        std::function<void()> openIntroScene;  // load the title scene
        std::function<void(BGM)> playBGM;      // the scene's music
        std::function<void()> refreshGold;     // the counter shows the run's gold
    };

    // The popups are made under `layer`, which must outlive this object's use.
    StandInRunPopups(engine::Node& layer, StageGameManager& game, Hooks hooks);

    void OpenIntroScene() override;
    void PlayBGM(BGM music) override;
    void OpenStartStory(const JobData& job) override;
    void OpenTaxGreeting(const JobData& job) override;
    void OpenTaxPopup(bool last) override;
    void OpenSelectItem() override;
    void OpenSelectItem(const std::vector<Item>& saved) override;
    void OpenSelectTreasure(const std::vector<Treasure>& saved) override;

    StandInOfferPopup& Offer() { return *offer_; }
    StandInMessagePopup& Message() { return *message_; }

private:
    // The run is over: it starts afresh next time and the title scene opens.
    void EndRun(std::string title, std::string message);

    StageGameManager& game_;
    Hooks hooks_;
    StandInOfferPopup* offer_ = nullptr;
    StandInMessagePopup* message_ = nullptr;
};
