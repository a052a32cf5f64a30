/*
 * Turns each popup request into one Opened entry, appended in call order. An item offer is also
 * settled before the call returns, so nothing here waits for an answer.
 */
#include "slot/HeadlessRunPopups.h"

#include <utility>

#include "economy/ItemOffer.h"
#include "run/StageGameManager.h"

void HeadlessRunPopups::OpenIntroScene() {
    opened_.emplace_back(Kind::IntroScene);
}

void HeadlessRunPopups::OpenStartStory(const JobData& /*job*/) {
    opened_.emplace_back(Kind::StartStory);
}

void HeadlessRunPopups::OpenTaxGreeting(const JobData& /*job*/) {
    opened_.emplace_back(Kind::TaxGreeting);
}

void HeadlessRunPopups::OpenTaxPopup(bool last) {
    // Goes through the static accessor, so the phase changes even when no controller is attached.
    StageGameManager::AccessGameData().ChangeGameState(GameState::PayTax);
    opened_.emplace_back(Kind::PayTax, last);
}

void HeadlessRunPopups::OpenSelectItem() {
    ShowOffer(std::nullopt);
}

void HeadlessRunPopups::OpenSelectItem(const std::vector<Item>& saved) {
    ShowOffer(saved);
}

void HeadlessRunPopups::OpenSelectTreasure(const std::vector<Treasure>& saved) {
    Opened record(Kind::SelectTreasure);
    record.treasures = saved;
    opened_.push_back(std::move(record));
}

void HeadlessRunPopups::ShowOffer(std::optional<std::vector<Item>> saved) {
    Opened record(Kind::SelectItem);
    // Without an attached controller nothing is drawn: a saved list is still recorded, an unsaved
    // request leaves an entry with no items.
    if (game_) {
        ItemOffer offer(*game_);
        if (saved) {
            offer.Open(std::move(*saved));
        } else {
            offer.Open();
        }
        // Copied before Take or Skip, so the entry keeps the offer as shown.
        record.items = offer.Items();
        // An empty offer is skipped even under TakeFirst, since front() needs an item.
        if (policy_ == OfferPolicy::TakeFirst && !offer.Items().empty()) {
            record.taken = offer.Items().front();
            offer.Take(0);
        } else {
            offer.Skip();
        }
    } else if (saved) {
        record.items = std::move(*saved);
    }
    opened_.push_back(std::move(record));
}
