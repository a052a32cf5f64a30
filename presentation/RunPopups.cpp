#include "presentation/RunPopups.h"

#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "persistence/DataManager.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/TaxPopup.h"

RunPopups::RunPopups(engine::Node& layer, StageGameManager& game, Hooks hooks)
    : game_(game), hooks_(std::move(hooks)) {
    // Made in this order, so a popup opened later by the flow is also drawn later.
    tax_ = &layer.AddChild<TaxPopup>(game);
    tax_->RefreshGold = hooks_.refreshGold;
    treasure_ = &layer.AddChild<SelectTreasurePopup>(game);
    item_ = &layer.AddChild<SelectItemPopup>(game);
}

RunPopups::~RunPopups() {
    tax_->Desk().StopTasks();
}

void RunPopups::OpenIntroScene() {
    if (hooks_.openIntroScene) hooks_.openIntroScene();
}

void RunPopups::PlayBGM(BGM music) {
    if (hooks_.playBGM) hooks_.playBGM(music);
}

void RunPopups::OpenStartStory(const JobData& job) {
    engine::LogDebug("opening story of " + job.Name + " (no story popup yet)");
}

void RunPopups::OpenTaxGreeting(const JobData& job) {
    tax_->StoryOpen(job);
}

void RunPopups::OpenTaxPopup(bool last) {
    tax_->OpenTaxPopup(last);
}

void RunPopups::OpenSelectItem(const std::vector<Item>* saved) {
    if (saved) {
        item_->Open(*saved);
    } else {
        item_->Open();
    }
}

void RunPopups::OpenSelectTreasure(const std::vector<Treasure>* saved) {
    if (saved) {
        treasure_->Open(*saved);
    } else {
        treasure_->Open();
    }
}

void RunPopups::OpenEndStory(bool clear) {
    engine::LogDebug(clear ? "the run is cleared" : "the run is lost");
    if (hooks_.runEnded) hooks_.runEnded(clear);
    // Until the ending story and the results exist: the run is over, it starts afresh next time.
    StageGameManager::AccessGameData().Reset();
    // The run record first, then the profile, as every settled run is saved.
    game_.SaveRun();
    DataManager::SaveLocalPlayerData();
    OpenIntroScene();
}

bool RunPopups::AnyOpen() const {
    return tax_->IsOpen() || treasure_->IsOpen() || item_->IsOpen();
}
