#pragma once
// The tutorial as its authors write it (content/tutorial.json): pages of steps, in Korean.
//
//     {"pages": [
//       {"kind": "text", "steps": [{"kind": "clicktext", "text": "첫 줄@둘째 줄"},
//                                  {"kind": "button", "text": "...", "button": "다음"}]},
//       {"kind": "spin", "steps": [...]},                          the scripted spin, then the steps
//       {"kind": "offer", "items": ["Key", "Wood_Box", "Coin"], "steps": [...]}
//     ]}
//
// Step kinds: "clicktext" (typed; a tap completes it), "button" (typed; its button completes it),
// "click" (a tap anywhere). "@" in a text is a line break. A spin page's first step shows while
// the reels turn; the spin moves on to its second.

#include "rulecore/Enums.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct TutorialStepScript {
    enum class Kind { ClickText, Button, Click };
    Kind kind = Kind::ClickText;
    std::string text;
    std::string button;  // the button's caption
};

struct TutorialPageScript {
    enum class Kind { Text, Spin, Offer };
    Kind kind = Kind::Text;
    std::vector<TutorialStepScript> steps;
    std::vector<Item> items;  // an offer page's sample items
};

struct TutorialScript {
    static constexpr const char* kFileName = "tutorial.json";

    std::vector<TutorialPageScript> pages;
    std::string error;  // empty when the file was understood; names the page and step otherwise

    static TutorialScript Parse(std::string_view json);
    static TutorialScript Read(const std::filesystem::path& file);
};
