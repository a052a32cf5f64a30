// reeldebt --input: what a script may say, what a bad one is told, and a script that plays the
// title's start button into the real game.

#include "FreshSaves.h"
#include "app/Game.h"
#include "app/ScriptedInput.h"
#include "tests/app/ScreenClicks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// Checks scripted input in three stages: text parsed into events ordered by frame, bad text or a
// missing file refused with a message or an exit status, and parsed events fed into a running game
// by a player object. The first two tests need only the parser, while the last two start the game
// offscreen. This window size goes to each direct call of the parser and bounds the positions a
// script may name: [0, 960] is accepted on the edge, while [600, 2] is refused.
constexpr engine::Vec2i kWindow{540, 960};

}  // namespace

TEST(ScriptedInputTest, ReadsEveryKindOfEntryInFrameOrder) {
    // The first two entries are out of order on purpose: the release at 95 is written before the
    // press at 30, and the events must still come out by frame.
    const ScriptedInput script = ScriptedInput::Parse(R"([
        {"frame": 95, "release": [270, 480]}, {"frame": 30, "press": [270.5, 480]},
        {"frame": 100, "move": [0, 960]}, {"frame": 120, "key": "Space"}, {"frame": 121, "key": "Escape"},
        {"frame": 130, "right": [10, 20]}, {"frame": 140, "wheel": -3}])",
                                                      kWindow);
    ASSERT_EQ(script.error, "");
    using T = engine::InputEventType;
    // Also fixes what the keys mean: Space arrives as Confirm and Escape as Back.
    const std::vector<std::pair<uint64_t, T>> expected = {
        {30, T::PointerDown}, {95, T::PointerUp},      {100, T::PointerMove}, {120, T::Confirm},
        {121, T::Back},       {130, T::SecondaryDown}, {140, T::Wheel}};
    // Fatal on a mismatch, because the loop and the lines after it index into the events.
    ASSERT_EQ(script.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.events[i].frame, expected[i].first) << i;
        EXPECT_EQ(script.events[i].event.type, expected[i].second) << i;
    }
    // The press at frame 30, written second but sorted first; its half pixel must not be rounded
    // away.
    EXPECT_FLOAT_EQ(script.events[0].event.position.x, 270.5f);
    EXPECT_FLOAT_EQ(script.events[6].event.wheel, -3.0f);
}

TEST(ScriptedInputTest, ABadScriptNamesTheEntry) {
    struct Case {
        const char* json;
        // A part of the message, searched for anywhere in it, so the rest of the wording is free
        // to change.
        const char* mentions;
    };
    // Entries are counted from 1, so the stray 7 in second place is "entry 2". Frames start at 1
    // and are whole: 0 and 2.5 get the same answer as a missing frame.
    const Case cases[] = {
        {"[{\"frame\": 3, \"press\": [1, 2]", "not valid JSON"},
        {"{\"frame\": 3}", "list of entries"},
        {"[{\"frame\": 3, \"press\": [1, 2]}, 7]", "entry 2 7 is not an object"},
        {"[{\"press\": [1, 2]}]", "entry 1 {\"press\":[1,2]} needs \"frame\""},
        {"[{\"frame\": 0, \"press\": [1, 2]}]", "needs \"frame\""},
        {"[{\"frame\": 2.5, \"press\": [1, 2]}]", "needs \"frame\""},
        {"[{\"frame\": 4}]", "exactly one of"},
        {"[{\"frame\": 4, \"press\": [1, 2], \"release\": [1, 2]}]", "exactly one of"},
        {"[{\"frame\": 4, \"tap\": [1, 2]}]", "unknown field \"tap\""},
        {"[{\"frame\": 4, \"press\": [1]}]", "\"press\" needs [x, y] inside the 540x960 window"},
        {"[{\"frame\": 4, \"release\": [600, 2]}]", "not [600, 2]"},
        {"[{\"frame\": 4, \"move\": [-1, 2]}]", "inside the 540x960 window"},
        {"[{\"frame\": 4, \"key\": \"F1\"}]", "\"key\" is one of"},
        {"[{\"frame\": 4, \"wheel\": 0}]", "non-zero"},
    };
    for (const Case& c : cases) {
        const ScriptedInput script = ScriptedInput::Parse(c.json, kWindow);
        EXPECT_NE(script.error.find(c.mentions), std::string::npos) << c.json << " -> " << script.error;
        // One bad entry voids the whole script: in the third case the valid press before the 7 is
        // dropped too.
        EXPECT_TRUE(script.events.empty()) << c.json;
    }
}

TEST(ScriptedInputTest, TheGameExitsWithTwoOnABadFile) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "reeldebt-bad-input.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game reads it.
    std::ofstream(path) << "[{\"frame\": 1, \"press\": [1, 2]}, {\"frame\": 2, \"jump\": true}]";
    LaunchOptions options;
    options.offscreen = true;
    options.frames = 5;
    options.input = path.string();
    EXPECT_EQ(RunGame(options), 2);
    // A file that does not exist ends the game with the same status as one with a bad entry.
    options.input = (std::filesystem::temp_directory_path() / "reeldebt-no-such-input.json").string();
    EXPECT_EQ(RunGame(options), 2);
    std::filesystem::remove(path);
}

TEST(ScriptedInputTest, APlayedPressOnTheStartButtonOpensTheJobSelection) {
    LaunchOptions options;
    options.offscreen = true;
    auto game = CreateGame(FreshSaves::With(options));
    game->Run(20);
    const engine::Node* start = game->Scenes().Current()->Root().Find("StartButton");
    ASSERT_NE(start, nullptr);
    const engine::Vec2 at = CentreOf(*start);
    // The position is taken from the live layout, so the script still hits the button if it moves.
    const std::string xy = "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + "]";
    // Frames count from the game's first: 20 have run, so frame 25 lies five frames ahead.
    ScriptedInput script = ScriptedInput::Parse(
        "[{\"frame\": 25, \"press\": " + xy + "}, {\"frame\": 27, \"release\": " + xy + "}]", kWindow);
    ASSERT_EQ(script.error, "");
    // Created after frame 20 and before 25, so both events still lie ahead. The script is moved
    // in, which is why its error is checked first.
    ScriptedInputPlayer player(*game, std::move(script), kWindow);
    game->Run(5);
    EXPECT_EQ(game->Scenes().CurrentName(), "IntroScene");  // pressed in frame 25, not yet released
    // Frames 26 and 27: the release falls in the second, completes the click and leaves the player
    // with nothing more to send.
    game->Run(2);
    EXPECT_TRUE(player.Done());
    // A new run begins in the job selection.
    const engine::Node* jobs = game->Scenes().Current()->Root().Find("Popups/SelectJobPopup");
    ASSERT_NE(jobs, nullptr);
    EXPECT_TRUE(jobs->IsActive());
}
