/*
 * Draws random bytes from OpenSSL and writes them as text for tokens and account ids, and hashes
 * tokens to hexadecimal. A failure in OpenSSL throws, so no caller receives a value built from
 * unfilled bytes.
 */
#include "server/AccountSecrets.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "online/Base64Url.h"

namespace {

template <size_t N>
std::array<unsigned char, N> RandomBytes() {
    std::array<unsigned char, N> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the secure random generator failed");
    }
    return bytes;
}

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // The high half of the byte comes first: 0xa7 becomes "a7", and 0x05 keeps its leading
        // zero as "05".
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0xf];
    }
    return text;
}

}  // namespace

namespace account_secrets {

std::string NewToken() {
    const auto bytes = RandomBytes<32>();
    // The length is passed explicitly because a random byte may be zero, which would end a C
    // string early.
    return Base64UrlEncode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string NewAccountId() {
    const auto bytes = RandomBytes<16>();
    return Hex(bytes.data(), bytes.size());
}

std::string HashToken(std::string_view token) {
    // The buffer fits the largest digest OpenSSL has; size receives the length really written, 32
    // bytes for SHA-256, and only those are converted.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(token.data(), token.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(digest, size);
}

}  // namespace account_secrets
