/*
 * Runs the text rendering subcommand through the lab entry point. One test renders a marked-up
 * description to a PNG, reads the printed summary and loads the picture back to check its size.
 * The other checks that wrong command lines end with exit code 2 and some error text.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/SdlHandles.h"
#include "tests/tools/LabRun.h"

namespace {

LabRun RenderText(std::vector<std::string> args) {
    args.insert(args.begin(), "render-text");
    return Lab(std::move(args));
}

TEST(RenderTextCommand, WritesThePictureOfAnExpandedDescription) {
    // The process id in the name keeps test processes running at the same time from writing to the
    // same picture.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("render-text-" + std::to_string(::getpid()) + ".png");
    // The doubled backslash hands the command a backslash followed by n, not a real line break.
    // The command itself has to turn it into the second line counted below.
    const LabRun run = RenderText({"[Item_Slime] 하나당 [Gold] 1\\n[Rare_Epic] [Item_Wood_Box]", "--expand",
                                   "--width", "300", "--size", "20", "--out", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("2 lines, 2 sprites, 2 links"), std::string::npos) << run.out;

    engine::SurfacePtr picture(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(picture) << IMG_GetError();
    // The width is the requested 300 plus a margin of 8 on both sides, 316 in all. The height
    // depends on the font, so it is only required to exceed two lines of size 20, which is 40.
    EXPECT_EQ(picture->w, 300 + 2 * 8);
    EXPECT_GT(picture->h, 2 * 20);
    std::filesystem::remove(file);
}

TEST(RenderTextCommand, RejectsAWrongCommandLine) {
    // In order: no text at all, an option without a text, a width that is not a number, a size of
    // zero and an unknown option.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--width", "100"},
        {"text", "--width", "wide"},
        {"text", "--size", "0"},
        {"text", "--colour", "red"},
    };
    for (const std::vector<std::string>& args : wrong) {
        const LabRun run = RenderText(args);
        // The message is guarded because the first case is empty, and args[0] on an empty vector
        // is undefined.
        EXPECT_EQ(run.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(run.err.empty());
    }
}

}  // namespace
