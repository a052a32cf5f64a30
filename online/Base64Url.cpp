/*
 * Converts between bytes and base64url text by passing both directions through a small bit buffer:
 * bits enter at the low end and leave from the top, six at a time as symbols or eight at a time as
 * bytes.
 */
#include "online/Base64Url.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::array<int8_t, 256> DecodeTable() {
    std::array<int8_t, 256> table{};
    table.fill(-1);
    // The cast keeps characters from 0x80 up from becoming negative indexes.
    for (size_t i = 0; i < kAlphabet.size(); ++i) table[static_cast<unsigned char>(kAlphabet[i])] = int8_t(i);
    return table;
}

}  // namespace

std::string Base64UrlEncode(std::string_view bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int count = 0;
    for (const char byte : bytes) {
        // Old bits shifted out at the top were already written; at most 12 are pending.
        bits = (bits << 8) | static_cast<unsigned char>(byte);
        count += 8;
        while (count >= 6) {
            count -= 6;
            text.push_back(kAlphabet[(bits >> count) & 0x3f]);
        }
    }
    // Pads the last bits with zeros: "M" (01001101) gives 19 and then 01 0000 = 16, so "TQ".
    if (count > 0) text.push_back(kAlphabet[(bits << (6 - count)) & 0x3f]);
    return text;
}

std::optional<std::string> Base64UrlDecode(std::string_view text) {
    static constexpr std::array<int8_t, 256> kTable = DecodeTable();
    while (!text.empty() && text.back() == '=') text.remove_suffix(1);
    // One symbol left over holds 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (const char symbol : text) {
        const int8_t value = kTable[static_cast<unsigned char>(symbol)];
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return bytes;
}
