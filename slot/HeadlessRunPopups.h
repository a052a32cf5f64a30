#pragma once
// The popups of a run without a screen. Each request is written down; an item offer is drawn
// and recorded like the real popup does it and answered at once by the policy; the tax popup
// only records that an instalment is due (and enters the saved phase PayTax, as the real popup
// does when it opens). Tests and tools read what was opened from `opened()` and the music asked
// for from `music()`.

#include <optional>
#include <vector>

#include "catalogue/Enums.h"
#include "slot/SlotViews.h"

class StageGameManager;

class HeadlessRunPopups final : public IRunPopups {
public:
    enum class OfferPolicy { Skip, TakeFirst };

    enum class Kind { IntroScene, StartStory, TaxGreeting, PayTax, SelectItem, SelectTreasure };
    struct Opened {
        explicit Opened(Kind kind, bool last = false) : kind(kind), last(last) {}
        Kind kind;
        bool last = false;        // PayTax: the final instalment
        std::vector<Item> items;  // SelectItem: the offer as shown
        std::vector<Treasure> treasures;
        std::optional<Item> taken;  // SelectItem: what the policy took
    };

    explicit HeadlessRunPopups(OfferPolicy policy = OfferPolicy::Skip) : policy_(policy) {}

    // The controller the offers are drawn from; set right after it is built.
    void Attach(StageGameManager& game) { game_ = &game; }
    void SetPolicy(OfferPolicy policy) { policy_ = policy; }

    void OpenIntroScene() override;
    void PlayBGM(BGM music) override { music_.push_back(music); }
    void OpenStartStory(const JobData& job) override;
    void OpenTaxGreeting(const JobData& job) override;
    void OpenTaxPopup(bool last) override;
    void OpenSelectItem() override;
    void OpenSelectItem(const std::vector<Item>& saved) override;
    void OpenSelectTreasure(const std::vector<Treasure>& saved) override;

    const std::vector<Opened>& opened() const { return opened_; }
    // The music asked for, in order.
    const std::vector<BGM>& music() const { return music_; }
    void Clear() {
        opened_.clear();
        music_.clear();
    }

private:
    void ShowOffer(std::optional<std::vector<Item>> saved);

    OfferPolicy policy_;
    StageGameManager* game_ = nullptr;
    std::vector<Opened> opened_;
    std::vector<BGM> music_;
};
