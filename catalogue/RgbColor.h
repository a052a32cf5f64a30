#pragma once
// An opaque RGB colour as the rich text receives it ("0080E5").

#include <cstdint>
#include <string>

struct RgbColor {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    // Six upper-case hex digits, no '#'.
    std::string Hex() const;

    friend bool operator==(const RgbColor&, const RgbColor&) = default;
};
