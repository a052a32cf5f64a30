/*
 * Writes each channel as two hex digits, high half first, so 10 becomes 0A.
 */
#include "catalogue/RgbColor.h"

std::string RgbColor::Hex() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const uint8_t channel : {r, g, b}) {
        hex += digits[channel >> 4];
        hex += digits[channel & 0x0F];
    }
    return hex;
}
