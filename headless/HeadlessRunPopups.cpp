/*
 * Answers a run's popup requests on the spot, so the run can go on with no one at a screen. Each
 * Open call first appends an entry to opened_. The intro and the stories stop there, while the
 * greeting, the tax and the offers go on to press the buttons of the desk or offer. Tax and offers
 * then write their result back into the entry.
 */
#include "headless/HeadlessRunPopups.h"

#include <utility>

#include "controller/StageGameManager.h"
#include "economy/ItemOffer.h"
#include "economy/TaxDesk.h"
#include "economy/TreasureOffer.h"

HeadlessRunPopups::HeadlessRunPopups(OfferPolicy policy) : policy_(policy) {}

HeadlessRunPopups::~HeadlessRunPopups() = default;

// game_ and desk_ are null until this call, and the methods below test them to fall back to plain
// recording.
void HeadlessRunPopups::Attach(StageGameManager& game) {
    game_ = &game;
    desk_ = std::make_unique<TaxDesk>(game);
}

bool HeadlessRunPopups::Busy() const {
    return desk_ && desk_->Busy();
}

// Answers may open further popups before they return (a payment opens the treasure offer, which
// opens the item offer), so a request is written down first and completed by its index.
size_t HeadlessRunPopups::Record(Opened opened) {
    // Growing the vector can move its elements, so a reference kept across a nested popup could
    // dangle where an index stays good.
    opened_.push_back(std::move(opened));
    return opened_.size() - 1;
}

void HeadlessRunPopups::OpenIntroScene() {
    Record(Opened(Kind::IntroScene));
}

void HeadlessRunPopups::OpenStartStory(const JobData& /*job*/) {
    Record(Opened(Kind::StartStory));
}

void HeadlessRunPopups::OpenTaxGreeting(const JobData& job) {
    Record(Opened(Kind::TaxGreeting));
    if (!desk_) return;
    desk_->StoryOpen(job);
    if (taxPolicy_ == TaxPolicy::Pay) {
        desk_->PressBtn();  // the start money
        desk_->PressBtn();  // the first announcement
    }
}

void HeadlessRunPopups::OpenTaxPopup(bool last) {
    const size_t index = Record(Opened(Kind::PayTax, last));
    if (!desk_) {
        // With no desk to answer, the state is set here; the entry keeps amount 0 and no outcome.
        StageGameManager::AccessGameData().ChangeGameState(GameState::PayTax);
        return;
    }
    desk_->OpenTaxPopup(last);
    // Read before the answer, whose button presses may move the desk on from this instalment.
    opened_[index].amount = desk_->Amount();
    const TaxOutcome outcome = taxPolicy_ == TaxPolicy::Pay ? AnswerTax() : TaxOutcome::Stopped;
    opened_[index].outcome = outcome;
}

HeadlessRunPopups::TaxOutcome HeadlessRunPopups::AnswerTax() {
    switch (desk_->Screen().Action) {
        case TaxAction::Pay: {
            // Taken before the press for the same reason: true reports Clear afterwards, false
            // reports Paid.
            const bool finish = desk_->FinishFlag();
            desk_->PressBtn();
            // The announcement closes at once; the clear screen goes on to its ending.
            if (desk_->Step() == TaxStep::Announcement || desk_->Step() == TaxStep::Clear) desk_->PressBtn();
            return finish ? TaxOutcome::Clear : TaxOutcome::Paid;
        }
        case TaxAction::SkipByTreasure:
            desk_->PressBtn();
            return TaxOutcome::SkipTreasure;
        case TaxAction::GameOver:
            // The advertisement is tried only while its button is shown. Requested returns Retry
            // with no further press; NoAds gets an entry of its own and, like other results, goes
            // on to the game over presses.
            if (desk_->Screen().AdsBtnShown) {
                const TaxAdsResult ads = desk_->PressAdsBtn();
                if (ads == TaxAdsResult::Requested) return TaxOutcome::Retry;
                if (ads == TaxAdsResult::NoAds) Record(Opened(Kind::NoAds));
            }
            desk_->PressBtn();  // game over
            desk_->PressBtn();  // its ending
            return TaxOutcome::Over;
        default:
            return TaxOutcome::Stopped;
    }
}

void HeadlessRunPopups::OpenSelectItem(const std::vector<Item>* saved) {
    // The saved list is copied, so the caller's stays untouched; null leads to Open() without a
    // list.
    ShowOffer(saved ? std::optional(*saved) : std::nullopt);
}

void HeadlessRunPopups::OpenSelectTreasure(const std::vector<Treasure>* saved) {
    ShowTreasureOffer(saved ? std::optional(*saved) : std::nullopt);
}

void HeadlessRunPopups::OpenEndStory(bool clear) {
    Record(Opened(Kind::EndStory, clear));
}

void HeadlessRunPopups::ShowOffer(std::optional<std::vector<Item>> saved) {
    const size_t index = Record(Opened(Kind::SelectItem));
    if (!game_) {
        if (saved) opened_[index].items = std::move(*saved);
        return;
    }
    ItemOffer offer(*game_);
    if (saved) {
        offer.Open(std::move(*saved));
    } else {
        offer.Open();
    }
    if (chooser_) {
        using Answer = IOfferChooser::ItemAnswer;
        Answer answer = chooser_->ChooseItem(offer.Items());
        // A failed Redraw() ends the loop without asking again. If the chooser wants two redraws
        // and only the first succeeds, the second Redraw answer is left standing and becomes a
        // skip below.
        while (answer.kind == Answer::Kind::Redraw && offer.Redraw())
            answer = chooser_->ChooseItem(offer.Items());
        // Copied after the redraws, so the entry shows the last offer, and before Take or Skip
        // acts on it. With three items, index 2 is taken and index 3 counts as a skip.
        opened_[index].items = offer.Items();
        if (answer.kind == Answer::Kind::Take && answer.index < offer.Items().size()) {
            opened_[index].taken = offer.Items()[answer.index];
            offer.Take(answer.index);
        } else {
            offer.Skip();
        }
        return;
    }
    // The policy is tested first, so no other policy presses the button.
    if (policy_ == OfferPolicy::RedrawTakeFirst && offer.SpinBtn() == ItemOffer::SpinBtnResult::NoAds) {
        Record(Opened(Kind::NoAds));
    }
    opened_[index].items = offer.Items();
    // An empty offer is skipped under every policy, since front() needs an element.
    if (policy_ != OfferPolicy::Skip && !offer.Items().empty()) {
        opened_[index].taken = offer.Items().front();
        offer.Take(0);
    } else {
        offer.Skip();
    }
}

void HeadlessRunPopups::ShowTreasureOffer(std::optional<std::vector<Treasure>> saved) {
    const size_t index = Record(Opened(Kind::SelectTreasure));
    if (!game_) {
        if (saved) opened_[index].treasures = std::move(*saved);
        return;
    }
    TreasureOffer offer(*game_);
    if (saved) {
        offer.Open(std::move(*saved));
    } else {
        offer.Open();
    }
    opened_[index].treasures = offer.Treasures();
    // Closing leads on to the item offer, which records itself after this one.
    if (chooser_) {
        const std::optional<size_t> choice = chooser_->ChooseTreasure(offer.Treasures());
        // No choice and a position past the end both become a skip, leaving takenTreasure empty.
        if (choice && *choice < offer.Treasures().size()) {
            opened_[index].takenTreasure = offer.Treasures()[*choice];
            offer.Take(*choice);
        } else {
            offer.Skip();
        }
        return;
    }
    if (treasurePolicy_ == TreasurePolicy::TakeFirst && !offer.Treasures().empty()) {
        opened_[index].takenTreasure = offer.Treasures().front();
        offer.Take(0);
    } else {
        offer.Skip();
    }
}
