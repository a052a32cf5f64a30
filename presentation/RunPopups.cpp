#include "presentation/RunPopups.h"

#include "catalogue/JobData.h"
#include "controller/StageGameManager.h"
#include "engine/core/Log.h"
#include "persistence/DataManager.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/ResultPopup.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/StoryPopup.h"
#include "presentation/TaxPopup.h"

RunPopups::RunPopups(engine::Node& layer, StageGameManager& game, Hooks hooks)
    : game_(game), hooks_(std::move(hooks)) {
    // Made in this order, so a popup opened later by the flow is also drawn later.
    tax_ = &layer.AddChild<TaxPopup>(game);
    tax_->RefreshGold = hooks_.refreshGold;
    treasure_ = &layer.AddChild<SelectTreasurePopup>(game);
    item_ = &layer.AddChild<SelectItemPopup>(game);
    // Above the offers and the greeting: a story covers the screen while it plays.
    story_ = &layer.AddChild<StoryPopup>(game.Tasks());
    endStory_ = &layer.AddChild<EndStoryPopup>();
    result_ = &layer.AddChild<ResultPopup>(game.Tasks());
    result_->OpenIntroScene = [this] { OpenIntroScene(); };
    result_->OpenNoAds = hooks_.openNoAds;
    endStory_->OpenResults = [this] { result_->Open(); };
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

void RunPopups::OpenStartStory(const JobData& /*job*/) {
    // The greeting is asked for right after; the story then opens over it (see below).
    storyPending_ = true;
}

void RunPopups::OpenTaxGreeting(const JobData& job) {
    tax_->StoryOpen(job);
    // The story plays first and the greeting waits beneath it: opened last, the story is drawn on
    // top and is what the back key closes first.
    if (storyPending_) {
        storyPending_ = false;
        story_->Open();
    }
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
    if (hooks_.runEnded) hooks_.runEnded(clear);
    endStory_->Open(clear);
}

bool RunPopups::AnyOpen() const {
    return tax_->IsOpen() || treasure_->IsOpen() || item_->IsOpen() || story_->IsOpen() ||
           endStory_->IsOpen() || result_->IsOpen();
}
