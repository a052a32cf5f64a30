// Every text the player is meant to read stands out from what is drawn behind it: at least
// 4.5 : 1 (the WCAG contrast of normal text), measured on the drawn pixels. For each shown label
// the screen is drawn with and without it; the pixels it changes that carry its own colour or
// one of its tags' colours are its glyphs, and what the frame without it has there is their
// background (for an outlined label the outline is what the glyphs stand on).

#include "tests/app/FreshSaves.h"
#include "app/Game.h"
#include "controller/StageGameManager.h"
#include "engine/text/RichTextParser.h"
#include "presentation/GameQuitPopup.h"
#include "presentation/IntroScene.h"
#include "presentation/Intro_OptionPopup.h"
#include "presentation/MainScene.h"
#include "presentation/OptionPopup.h"
#include "presentation/QuestPopup.h"
#include "presentation/SelectItemPopup.h"
#include "presentation/SelectTreasurePopup.h"
#include "presentation/TaxPopup.h"
#include "presentation/UIManager.h"
#include "run/StageGameData.h"
#include "support/SurfacePixels.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kLeast = 4.5;
constexpr int kSettle = 12;  // frames for a popup's fade to end (0.12 s)

struct Rgb {
    int r, g, b;
};

Rgb At(const SDL_Surface& s, int x, int y) {
    const uint32_t p = ArgbAt(s, x, y);
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

double Channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}

double Contrast(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void CollectLabels(engine::Node& node, std::vector<engine::Label*>& out) {
    if (!node.IsActive() || node.GroupAlpha() < 1.0f) return;
    if (auto* label = dynamic_cast<engine::Label*>(&node)) {
        if (!label->Text().empty() && label->Style().color.a == 255) out.push_back(label);
        return;  // a label's children (none in this game) would be measured with it
    }
    for (const auto& child : node.Children()) CollectLabels(*child, out);
}

int Distance(Rgb a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string PathOf(const engine::Node& node) {
    std::string path = node.Name();
    for (const engine::Node* n = node.Parent(); n && n->Parent(); n = n->Parent())
        path = n->Name() + "/" + path;
    return path;
}

struct Reading {
    std::string label;
    std::string text;
    double contrast;
};

// The drawn contrast of every readable label under `root`; labels whose own colour is not on
// screen (hidden behind something, or all their glyphs coloured by tags) give no reading.
std::vector<Reading> Measure(engine::Application& app, engine::Node& root) {
    std::vector<engine::Label*> labels;
    CollectLabels(root, labels);
    const engine::SurfacePtr with = app.Render();
    std::vector<Reading> readings;
    for (engine::Label* label : labels) {
        label->SetActive(false);
        const engine::SurfacePtr without = app.Render();
        label->SetActive(true);
        const engine::RectF b = label->ScreenBounds();
        const int x0 = std::max(0, int(b.x)), y0 = std::max(0, int(b.y));
        const int x1 = std::min(with->w, int(b.x + b.w) + 1), y1 = std::min(with->h, int(b.y + b.h) + 1);
        const engine::TextStyle& style = label->Style();
        const bool outlined = style.outlineWidth >= 2.0f && style.outlineColor.a == 255;
        const Rgb outline{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b};
        // Glyph cores are drawn in exactly their run's colour: the label's own and its tags'
        // (as the painter makes them readable when asked to). Edges and pictures are left out.
        std::vector<engine::Color> colours{style.color};
        for (const engine::RichStyle& run : engine::RichTextParser::Parse(label->Text()).styles) {
            if (!run.color) continue;
            colours.push_back(style.readableOn ? engine::ReadableOn(*run.color, *style.readableOn)
                                               : *run.color);
        }
        for (const engine::Color colour : colours) {
            std::vector<double> ratios;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const Rgb drawn = At(*with, x, y);
                    const Rgb behind = At(*without, x, y);
                    if (drawn.r == behind.r && drawn.g == behind.g && drawn.b == behind.b) continue;
                    if (Distance(drawn, colour) > 30) continue;
                    ratios.push_back(Contrast(drawn, outlined ? outline : behind));
                }
            }
            if (ratios.size() < 8) continue;
            std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
            char hex[8];
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour.r, colour.g, colour.b);
            readings.push_back({PathOf(*label) + " #" + hex, label->Text(), ratios[ratios.size() / 2]});
        }
    }
    return readings;
}

void ExpectReadable(engine::Application& app, engine::Node& root, const char* screen) {
    const std::vector<Reading> readings = Measure(app, root);
    EXPECT_GE(readings.size(), 3u) << screen << ": too few texts measured";
    for (const Reading& r : readings) {
        EXPECT_GE(r.contrast, kLeast)
            << screen << ": " << r.label << " \"" << r.text << "\" reads at " << r.contrast << " : 1";
    }
}

LaunchOptions Offscreen() {
    LaunchOptions options;
    options.offscreen = true;
    options.seed = 11;
    // Saves in a fresh folder, and the title's tutorial invitation not in the way.
    return FreshSaves::With(options);
}

}  // namespace

TEST(ContrastTest, EveryTextOfTheTitleAndTheRunScreenReadsClearly) {
    StageGameManager::AccessGameData().Reset();
    auto game = CreateGame(FreshSaves::With(Offscreen()));
    game->Run(3);
    auto* intro = dynamic_cast<IntroScene*>(game->Scenes().Current());
    ASSERT_NE(intro, nullptr);
    ExpectReadable(*game, intro->Root(), "title");
    intro->Options()->Open();
    game->Run(kSettle);
    ExpectReadable(*game, *intro->Options(), "title options");
    intro->Options()->Close();
    PopupBase& quit = *intro->Ui()->QuitPopup;
    quit.Open();
    game->Run(kSettle);
    ExpectReadable(*game, quit, "quit");
    quit.Close();
    // The daily quests: a held quest with its exchange, and a place counting down.
    Player_Quest held;
    held.quest = Quest::Destroy_Monster;
    held.Count = 5;
    held.RefreshFlag = true;
    StageGameManager::AccessPlayerData().PlayerQuestData.Quests = {held};
    intro->Quest_Popup()->Open();
    game->Run(kSettle);
    ExpectReadable(*game, *intro->Quest_Popup(), "daily quests");
    intro->Quest_Popup()->Close();
    StageGameManager::AccessPlayerData().PlayerQuestData = PlayerQuestData();

    game->Inject({engine::InputEventType::Confirm, {}});
    game->Run(2);
    engine::Node* jobs = intro->Root().Find("Popups/SelectJobPopup");
    ASSERT_NE(jobs, nullptr);
    ASSERT_TRUE(jobs->IsActive());
    game->Run(kSettle);
    ExpectReadable(*game, *jobs, "job selection");
    Click(*game, *jobs->Find("Panel/EasyButton"));
    game->Run(2);
    auto* run = dynamic_cast<MainScene*>(game->Scenes().Current());
    ASSERT_NE(run, nullptr);
    // A fresh profile has not seen the job's opening story: it comes before the greeting.
    game->Run(kSettle);
    SkipOpeningStory(*game, run->Root());
    auto& tax = static_cast<TaxPopup&>(*run->Ui()->TaxPopup);
    game->Run(kSettle);
    ExpectReadable(*game, tax, "greeting");
    for (int press = 0; press < 2; ++press) Click(*game, *tax.btn);
    game->Run(kSettle);
    ASSERT_TRUE(run->CanSpin());
    ExpectReadable(*game, run->Root(), "run screen");

    Click(*game, *run->Root().Find("TopBar/OptionButton"));
    auto* options = dynamic_cast<OptionPopup*>(run->Root().Find("Popups/OptionPopup"));
    ASSERT_TRUE(options && options->IsOpen());
    game->Run(kSettle);
    ExpectReadable(*game, *options, "run options");
    options->Close();
    game->Run(kSettle);

    Click(*game, *run->Root().Find("SpinButton"));
    for (int frame = 0; frame < 2000 && run->Game()->SlotMachine.GetNowSpinFlag(); ++frame) game->RunFrame();
    game->Run(30);
    auto& offer = static_cast<SelectItemPopup&>(*run->Ui()->SelectItemPopup);
    ASSERT_TRUE(offer.IsOpen());
    ExpectReadable(*game, offer, "item offer");
    offer.Out();
    game->Run(kSettle);

    auto& treasures = static_cast<SelectTreasurePopup&>(*run->Ui()->SelectTreasurePopup);
    treasures.Open({Treasure::Lucky_Coin, Treasure::Stone_Statues, Treasure::Dragon_Knight});
    game->Run(30);
    ExpectReadable(*game, treasures, "treasure offer");
    treasures.PopupBase::Close();
    run->Ui()->SelectItemPopup->Close();

    // An instalment the player cannot pay: the amount due beside the gold.
    StageGameData& data = StageGameManager::AccessGameData();
    data.SpinCount = 6;
    data.GameMoney = 3;
    tax.OpenTaxPopup(false);
    game->Run(70);
    ExpectReadable(*game, tax, "instalment due");
    StageGameManager::AccessGameData().Reset();
}
