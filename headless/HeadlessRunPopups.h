#pragma once
// The popups of a run without a screen. Each request is written down and answered at once by a
// policy, through the same rules the real popups use: the item and treasure offers are drawn and
// recorded (ItemOffer, TreasureOffer), the tax popup runs its TaxDesk. Tests and tools read what
// was opened from `opened()` and the music asked for from `music()`.
//
// Policies:
//   offer     Skip | TakeFirst   the item offer
//   treasure  Skip | TakeFirst   the treasure offer after a payment
//   tax       Stop | Pay         Stop leaves a due instalment open (the run waits in PayTax);
//                                Pay pays when the player can, otherwise takes the first way out
//                                in the desk's order (skip treasure, advertisement retry) or
//                                ends the run. Pay also takes the greeting's start money.
//   chooser  (optional)          a player who decides both offers, redraws included (the
//                                simulator's policies); set, it answers instead of the two
//                                offer policies.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rulecore/Enums.h"
#include "slot/SlotViews.h"

class StageGameManager;
class TaxDesk;

// Someone who looks at an offer and decides, as a player at the screen would.
class IOfferChooser {
public:
    struct ItemAnswer {
        enum class Kind { Take, Redraw, Skip };
        Kind kind = Kind::Skip;
        size_t index = 0;  // Take: the offered position
    };
    virtual ~IOfferChooser() = default;
    // A Redraw spends a spin token and asks again with the new offer; without a token it is a skip.
    virtual ItemAnswer ChooseItem(const std::vector<Item>& offer) = 0;
    // The treasure to take, or nothing to skip the offer.
    virtual std::optional<size_t> ChooseTreasure(const std::vector<Treasure>& offer) = 0;
};

class HeadlessRunPopups final : public IRunPopups {
public:
    // RedrawTakeFirst presses the redraw button once first (a token redraws; without one the
    // advertisement for a token is asked for, as far as the spins since the last one allow).
    enum class OfferPolicy { Skip, TakeFirst, RedrawTakeFirst };
    enum class TreasurePolicy { Skip, TakeFirst };
    enum class TaxPolicy { Stop, Pay };
    // How a due instalment was answered.
    enum class TaxOutcome { Stopped, Paid, Clear, Over, SkipTreasure, Retry };

    enum class Kind {
        IntroScene,
        StartStory,
        TaxGreeting,
        PayTax,
        SelectItem,
        SelectTreasure,
        NoAds,
        EndStory
    };
    struct Opened {
        explicit Opened(Kind kind, bool last = false) : kind(kind), last(last) {}
        Kind kind;
        bool last = false;                      // PayTax: the final instalment; EndStory: cleared
        std::vector<Item> items;                // SelectItem: the offer as shown
        std::vector<Treasure> treasures;        // SelectTreasure: the offer as shown
        std::optional<Item> taken;              // SelectItem: what the policy took
        std::optional<Treasure> takenTreasure;  // SelectTreasure: what the policy took
        int32_t amount = 0;                     // PayTax: the instalment
        std::optional<TaxOutcome> outcome;      // PayTax: how the policy answered
    };

    explicit HeadlessRunPopups(OfferPolicy policy = OfferPolicy::Skip);
    ~HeadlessRunPopups() override;

    // The controller the offers are drawn from; set right after it is built.
    void Attach(StageGameManager& game);
    void SetPolicy(OfferPolicy policy) { policy_ = policy; }
    void SetTreasurePolicy(TreasurePolicy policy) { treasurePolicy_ = policy; }
    void SetTaxPolicy(TaxPolicy policy) { taxPolicy_ = policy; }
    // Borrowed; nullptr goes back to the offer policies.
    void SetChooser(IOfferChooser* chooser) { chooser_ = chooser; }

    void OpenIntroScene() override;
    void PlayBGM(BGM music) override { music_.push_back(music); }
    void OpenStartStory(const JobData& job) override;
    void OpenTaxGreeting(const JobData& job) override;
    void OpenTaxPopup(bool last) override;
    void OpenSelectItem(const std::vector<Item>* saved) override;
    void OpenSelectTreasure(const std::vector<Treasure>* saved) override;
    void OpenEndStory(bool clear) override;

    const std::vector<Opened>& opened() const { return opened_; }
    // The music asked for, in order.
    const std::vector<BGM>& music() const { return music_; }
    void Clear() {
        opened_.clear();
        music_.clear();
    }
    // The tax popup's rules; null until attached.
    TaxDesk* Desk() { return desk_.get(); }
    // A skip treasure is still being destroyed: run frames before the next spin.
    bool Busy() const;

private:
    size_t Record(Opened opened);
    void ShowOffer(std::optional<std::vector<Item>> saved);
    void ShowTreasureOffer(std::optional<std::vector<Treasure>> saved);
    TaxOutcome AnswerTax();

    OfferPolicy policy_;
    TreasurePolicy treasurePolicy_ = TreasurePolicy::Skip;
    TaxPolicy taxPolicy_ = TaxPolicy::Stop;
    IOfferChooser* chooser_ = nullptr;
    StageGameManager* game_ = nullptr;
    std::unique_ptr<TaxDesk> desk_;
    std::vector<Opened> opened_;
    std::vector<BGM> music_;
};
