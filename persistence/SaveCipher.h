#pragma once
// The save files' cipher: AES-128 in CBC mode through OpenSSL. Writing pads with PKCS#7;
// reading removes no padding, because the object graph inside ends with its own end record and
// the reader stops there.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class SaveCipher {
public:
    static constexpr size_t kSize = 16;  // bytes of the key, of the IV and of a block
    using Block = std::array<uint8_t, kSize>;

    SaveCipher(const Block& key, const Block& iv) : key_(key), iv_(iv) {}
    // A key or IV text must be exactly 16 bytes (its UTF-8 bytes are used as they stand).
    static std::optional<Block> FromText(std::string_view text);

    std::vector<uint8_t> Encrypt(std::span<const uint8_t> plain) const;
    // Nothing when the length is not a whole number of blocks or the cipher fails.
    std::optional<std::vector<uint8_t>> Decrypt(std::span<const uint8_t> cipher) const;

private:
    Block key_;
    Block iv_;
};
