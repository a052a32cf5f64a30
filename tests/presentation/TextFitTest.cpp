// Every authored text of the shipped content in the views that show it, laid out with the real
// fonts at the phone's 540 x 960 (offscreen): no label's text reaches past its rect, so a long
// description never runs over the button below it and a long name never into its neighbour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ContentLoader.h"
#include "catalogue/GameContent.h"
#include "effects/GameEffects.h"
#include "engine/ui/Application.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichTextPainter.h"
#include "presentation/EndStoryPopup.h"
#include "presentation/InlineSprites.h"
#include "presentation/InvenBox.h"
#include "presentation/QuestBox.h"
#include "presentation/ResultQuestPopup.h"
#include "presentation/SelectItemPopupBox.h"
#include "presentation/SelectJobPopup.h"
#include "presentation/SelectTreasurePopupBox.h"
#include "presentation/ShowItemInfo.h"
#include "presentation/StoryPopup.h"
#include "presentation/YesNoPopup.h"
#include "progression/PlayerQuestData.h"
#include "progression/QuestManager.h"
#include "run/DescriptionBuilder.h"
#include "run/StageItemData.h"
#include "run/StageTreasureData.h"
#include "tests/presentation/PopupBackdrop.h"

namespace {

// Gives each case an offscreen application with the shipped content and quests installed globally,
// where the views look them up. A case fills a view, runs a frame so that the text is laid out,
// then gathers every overflow in one list, so that a single run reports all the texts that are too
// long and not just the first.
class TextFitTest : public ::testing::Test {
protected:
    TextFitTest() : app(PhoneScreen()) {
        const char* folder = std::getenv("REELDEBT_CONTENT");
        // The environment variable overrides the folder; unset or set to an empty string, it gives
        // way to the default.
        const std::filesystem::path contentFolder =
            folder && *folder ? folder : ContentLoader::DefaultFolder();
        ContentLoadResult loaded = ContentLoader::Load(contentFolder, GameEffects());
        EXPECT_TRUE(loaded.errors.empty());
        content = loaded.content;
        // Read before Install replaces it, so that the destructor can put it back; the quests
        // below follow the same order.
        previous = GameContent::Installed();
        GameContent::Install(loaded.content);
        std::vector<ContentError> questErrors;
        quests = std::make_shared<QuestManager>(QuestManager::Load(contentFolder, questErrors));
        EXPECT_TRUE(questErrors.empty());
        previousQuests = QuestManager::Installed();
        QuestManager::Install(quests);
        InstallDescriptionBuilder();
        // Sprites take up room inside a line, so the table is filled and the text system told of
        // it before any case measures a layout.
        FillInlineSprites(app.InlineSprites(), *content);
        app.Text().SpritesChanged();
    }
    ~TextFitTest() override {
        QuestManager::Install(previousQuests);
        GameContent::Install(previous);
    }

    // The labels under `root` whose text, as last drawn, spills out of their rect: "what: text".
    static void CollectSpills(engine::Node& root, const std::string& what, std::vector<std::string>& spills) {
        // A hidden node ends the walk for its whole branch: nothing below it is drawn, so its
        // layouts would be missing or stale.
        if (!root.IsActiveInTree()) return;
        if (auto* label = dynamic_cast<engine::Label*>(&root); label && !label->Text().empty()) {
            // Reads the layout of the last drawing and does not lay the text out anew, so a frame
            // must have run since the text was set.
            const auto* painter = dynamic_cast<const engine::RichTextPainter*>(&label->Painter());
            const engine::TextLayout* layout = painter ? painter->DrawnLayout() : nullptr;
            const engine::RectF bounds = label->ScreenBounds();
            constexpr float kSlack = 1.0f;  // a pixel of rounding
            // A missing layout, or a painter of another kind, is reported as a failure; otherwise
            // a label that was never measured would pass. With the slack, a rect 100 high accepts
            // text 101 high and rejects 101.5.
            if (!layout) {
                spills.push_back(what + " " + root.Name() + " was not drawn");
            } else if (layout->textHeight > bounds.h + kSlack || layout->width > bounds.w + kSlack) {
                spills.push_back(what + " " + root.Name() + " (" + std::to_string(layout->width) + " x " +
                                 std::to_string(layout->textHeight) + " in " + std::to_string(bounds.w) +
                                 " x " + std::to_string(bounds.h) + "): " + label->Text());
            }
        }
        for (const auto& child : root.Children()) CollectSpills(*child, what, spills);
    }

    // Shows `label` (and everything above it) with `text` for a frame and checks it alone.
    void CheckAlone(engine::Label& label, const std::string& text, const std::string& what,
                    std::vector<std::string>& spills) {
        // One inactive ancestor would make CollectSpills skip the label and pass it unmeasured.
        // The nodes stay active afterwards, which is why only this label is checked and not the
        // rest of its popup, whose texts were not set here.
        for (engine::Node* node = &label; node; node = node->Parent()) node->SetActive(true);
        label.SetText(text);
        app.RunFrame();
        CollectSpills(label, what, spills);
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& line : lines) out += line + "\n";
        return out;
    }

    engine::Application app;
    std::shared_ptr<GameContent> content;
    std::shared_ptr<const GameContent> previous;
    std::shared_ptr<QuestManager> quests;
    std::shared_ptr<const QuestManager> previousQuests;
};

TEST_F(TextFitTest, EveryItemAndTreasureOfferFitsItsBox) {
    auto& itemBox = app.GetCanvas().AddChild<SelectItemPopupBox>();
    auto& treasureBox = app.GetCanvas().AddChild<SelectTreasurePopupBox>();
    std::vector<std::string> spills;
    int shrunk = 0;
    // Run after each Setting: draws the offer, collects its spills and counts it if its
    // description was drawn below the style's size.
    const auto check = [&](OfferPopupBox& box, const std::string& what) {
        app.RunFrame();
        CollectSpills(box, what, spills);
        // A cast to a reference throws if the painter is of another kind, so the case fails
        // instead of leaving the offer out of the count.
        const auto& painter = dynamic_cast<const engine::RichTextPainter&>(box.DescriptionText->Painter());
        // The style's size is in canvas units and the drawn one in screen pixels, hence the scale.
        // For example, a style size of 30 at a scale of 0.5 is 15 at full size, so text drawn at
        // 12 counts as shrunk.
        if (painter.DrawnLayout() &&
            painter.DrawnLayout()->fontSize < box.DescriptionText->Style().fontSize * app.CanvasScale())
            ++shrunk;
        // Keeps the item box out of the frames in which the treasures are measured.
        box.SetActive(false);
    };
    for (const auto& [item, data] : content->Items.ItemDatas) {
        itemBox.Setting(data, [] {});
        check(itemBox, data.Name);
    }
    for (const auto& [treasure, data] : content->Treasures.TreasureDatas) {
        treasureBox.Setting(data, [] {});
        check(treasureBox, data.Name);
    }
    EXPECT_TRUE(spills.empty()) << Joined(spills);
    // The long descriptions are the reason for the rule; the short ones keep the full size.
    EXPECT_GT(shrunk, 0);
    EXPECT_LT(shrunk, int(content->Items.ItemDatas.size() + content->Treasures.TreasureDatas.size()));
}

TEST_F(TextFitTest, EveryItemAndTreasureFitsTheInformationPanelAndTheInventoryCell) {
    ShowItemInfo& panel = app.GetCanvas().AddChild<ShowItemInfo>(app);
    InvenBox& cell = app.GetCanvas().AddChild<InvenBox>();
    std::vector<std::string> spills;
    // One frame draws both views; they are siblings on the canvas, so each needs its own walk.
    const auto check = [&](const std::string& what) {
        app.RunFrame();
        CollectSpills(panel, what, spills);
        CollectSpills(cell, what, spills);
    };
    for (const auto& [item, data] : content->Items.ItemDatas) {
        panel.Open(data, {0, 0});
        cell.SettingItem(std::make_shared<StageItemData>(item), 12);  // the longest count: "X12"
        check(data.Name);
    }
    for (const auto& [treasure, data] : content->Treasures.TreasureDatas) {
        panel.Open(data, {0, 0});
        // The same count as for the items, so the longest count is measured with treasures too.
        cell.SettingTreasure(std::make_shared<StageTreasureData>(treasure), 12);
        check(data.Name);
    }
    EXPECT_TRUE(spills.empty()) << Joined(spills);
}

TEST_F(TextFitTest, EveryDailyQuestFitsTheQuestBoxAndTheResultsBox) {
    PlayerQuestData held;
    QuestBox& questBox = app.GetCanvas().AddChild<QuestBox>("QuestBox", held, app.Input());
    ResultQuestBox& resultBox = app.GetCanvas().AddChild<ResultQuestBox>("ResultQuestBox");
    std::vector<std::string> spills;
    for (const auto& [quest, data] : quests->QuestDatas) {
        // Built anew for each quest, so no field carries over from the one before.
        Player_Quest shown;
        shown.quest = quest;
        // Progress stands at the quest's own target, so a figure in the box is measured with all
        // its digits: a target of 100 is tried with 100, not 0.
        shown.Count = data.Target();
        shown.RefreshFlag = true;
        questBox.Setting(shown);
        resultBox.Setting(shown, shown.Count);
        app.RunFrame();
        CollectSpills(questBox, data.Name, spills);
        CollectSpills(resultBox, data.Name, spills);
    }
    // With no quests the loop would check nothing and the spill list would be empty, which looks
    // like success.
    EXPECT_FALSE(quests->QuestDatas.empty());
    EXPECT_TRUE(spills.empty()) << Joined(spills);
}

TEST_F(TextFitTest, EveryJobsStoryPagesFitTheStoryScreens) {
    StoryPopup& opening = app.GetCanvas().AddChild<StoryPopup>(app.Tasks());
    EndStoryPopup& ending = app.GetCanvas().AddChild<EndStoryPopup>();
    std::vector<std::string> spills;
    size_t pages = 0;
    for (const auto& [job, data] : content->JobDatas) {
        for (const std::string& page : data.StartStroys)
            CheckAlone(*opening.Story_Text, page, data.Name, spills);
        // The last opening page is measured a second time because End_Text is a label of its own,
        // with its own rect. The guard is needed since back() on an empty list is undefined.
        if (!data.StartStroys.empty())
            CheckAlone(*opening.End_Text, data.StartStroys.back(), data.Name, spills);
        // Both endings go through the same label. The loop runs over pointers, so the page lists
        // are not copied.
        for (const auto* pagesOf : {&data.End_Clear_Stroys, &data.End_Fail_Stroys})
            for (const std::string& page : *pagesOf) CheckAlone(*ending.Story_Text, page, data.Name, spills);
        // Counts pages, not checks: 3 opening, 2 clear and 2 failure pages add 7, though the last
        // opening page was checked twice. A total of zero fails below, as nothing would have been
        // measured.
        pages += data.StartStroys.size() + data.End_Clear_Stroys.size() + data.End_Fail_Stroys.size();
    }
    EXPECT_GT(pages, 0u);
    EXPECT_TRUE(spills.empty()) << Joined(spills);
}

// The guides of a newly opened difficulty are written in short lines: each keeps to one line of
// the message (none wraps, leaving a word alone on the next) and the whole fits the panel.
TEST_F(TextFitTest, TheDifficultyGuidesKeepEachOfTheirLinesWhole) {
    SelectJobPopup& popup = app.GetCanvas().AddChild<SelectJobPopup>();
    std::vector<std::string> spills;
    for (const auto& [difficulty, guide] : {std::pair{StageDifficulty::Normal, popup.NormalTuto},
                                            std::pair{StageDifficulty::Hard, popup.HardTuto}}) {
        const std::string text = SelectJobPopup::GuideText(difficulty);
        // Also runs the frame that produces the layout whose lines are counted below.
        CheckAlone(*guide->MessageText, text, std::string(EnumName(difficulty)), spills);
        const auto& painter = dynamic_cast<const engine::RichTextPainter&>(guide->MessageText->Painter());
        // Must stop the case here, since the next check reads through this pointer.
        ASSERT_NE(painter.DrawnLayout(), nullptr);
        // Line breaks plus one: a guide with two breaks has 3 written lines. If one of them wraps,
        // the layout holds 4 and the comparison fails, even where the text still fits its rect.
        const size_t written = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        EXPECT_EQ(painter.DrawnLayout()->lines.size(), written) << text;
    }
    EXPECT_TRUE(spills.empty()) << Joined(spills);
}

}  // namespace
