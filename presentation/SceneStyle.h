#pragma once
// The look shared by the game's screens: one palette (night-purple casino with gold) and the few
// building blocks every screen starts from.

#include "engine/media/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>

namespace palette {

constexpr engine::Color kSkyTop = engine::Color::Hex(0x3A1D6E);
constexpr engine::Color kSkyBottom = engine::Color::Hex(0x120A2E);
constexpr engine::Color kPanel = engine::Color::Hex(0x241848);
constexpr engine::Color kPanelEdge = engine::Color::Hex(0x4B3A8A);
constexpr engine::Color kGold = engine::Color::Hex(0xFFC83D);
constexpr engine::Color kGoldDeep = engine::Color::Hex(0xC47F12);
constexpr engine::Color kCream = engine::Color::Hex(0xFFF4D6);
constexpr engine::Color kInk = engine::Color::Hex(0x3B2200);
constexpr engine::Color kRuby = engine::Color::Hex(0xE5484D);
constexpr engine::Color kRubyDeep = engine::Color::Hex(0xB3262F);  // under cream or white text
constexpr engine::Color kTextLight = engine::Color::Hex(0xF5EFFF);
constexpr engine::Color kTextMuted = engine::Color::Hex(0xB3A5D9);
constexpr engine::Color kOutline = engine::Color::Hex(0x1B0F3A);
constexpr engine::Color kReelFace = engine::Color::Hex(0x17102F);  // behind the slots of a reel

}  // namespace palette

// A full-screen night-sky gradient as the first child of `root`.
engine::Image& AddBackground(engine::Node& root);

// A rounded panel with a darker edge.
engine::Image& AddPanel(engine::Node& parent, std::string name, const engine::RectTransform& rect,
                        float radius);

// A gold pill button with a raised edge and a bold label.
engine::Button& AddGoldButton(engine::Node& parent, std::string name, const std::string& text,
                              const engine::RectTransform& rect, float fontSize);

// A round violet button showing one picture (the options' gear), its size from `rect`.
engine::Button& AddRoundButton(engine::Node& parent, std::string name, const std::string& sprite,
                               const engine::RectTransform& rect, engine::Vec2 pictureSize);

// A label stretched over its parent.
engine::Label& AddLabel(engine::Node& parent, std::string name, std::string text, float fontSize,
                        engine::Color color, engine::FontWeight weight = engine::FontWeight::Regular);
