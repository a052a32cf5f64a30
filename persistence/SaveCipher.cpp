/*
 * Turns save bytes into AES-128-CBC ciphertext and back, using the key and IV the object was built
 * with. Encrypt and Decrypt each make their own context and share only those two blocks, so no
 * call depends on an earlier one. FromText makes such a block from text.
 */
#include "persistence/SaveCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

Context NewContext() {
    return Context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

}  // namespace

std::optional<SaveCipher::Block> SaveCipher::FromText(std::string_view text) {
    if (text.size() != kSize) return std::nullopt;
    Block block;
    std::copy(text.begin(), text.end(), block.begin());
    return block;
}

std::vector<uint8_t> SaveCipher::Encrypt(std::span<const uint8_t> plain) const {
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes get a 36-byte buffer,
    // update and final write 16 each, and the resize keeps 32.
    std::vector<uint8_t> out(plain.size() + kSize);
    Context context = NewContext();
    int written = 0, last = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        // Even empty input pads to a full block, so an empty result means failure.
        return {};
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

std::optional<std::vector<uint8_t>> SaveCipher::Decrypt(std::span<const uint8_t> cipher) const {
    if (cipher.size() % kSize != 0) return std::nullopt;
    std::vector<uint8_t> out(cipher.size() + kSize);
    Context context = NewContext();
    int written = 0, last = 0;
    // Padding can only be switched off once init has set up the context. Final then strips
    // nothing, and the padding bytes stay at the end of the result.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key_.data(), iv_.data()) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_DecryptUpdate(context.get(), out.data(), &written, cipher.data(),
                          static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}
