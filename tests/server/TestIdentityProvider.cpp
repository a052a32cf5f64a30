/*
 * Builds RS256 tokens and the matching key set around one RSA key pair that lives as long as the
 * object. WriteJwks publishes the public half, and the Sign overloads end in SignWith, which takes
 * any key and header, so a token can also be made that does not match the published set. Claims,
 * header and signature are separate inputs, so a test can change one and leave the others valid.
 */
#include "TestIdentityProvider.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include <fstream>
#include <stdexcept>

#include "online/Base64Url.h"

namespace {

std::string BigNumberBytes(EVP_PKEY* key, const char* name) {
    // Has to start as null: OpenSSL then allocates the number itself, and it is freed here after
    // the copy.
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1) throw std::runtime_error("no RSA parameter");
    // BN_num_bytes gives the shortest big-endian length, without leading zeros, which is the form
    // a JWK needs. The usual exponent 65537 becomes the three bytes 01 00 01.
    std::string bytes(static_cast<size_t>(BN_num_bytes(number)), '\0');
    BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(number);
    return bytes;
}

}  // namespace

TestIdentityProvider::TestIdentityProvider() : key_(EVP_RSA_gen(2048)) {
    if (!key_) throw std::runtime_error("cannot make an RSA key");
}

TestIdentityProvider::~TestIdentityProvider() {
    EVP_PKEY_free(key_);
}

std::filesystem::path TestIdentityProvider::WriteJwks(const std::filesystem::path& path) const {
    const nlohmann::json jwks = {
        {"keys",
         {{{"kty", "RSA"},
           {"use", "sig"},
           {"alg", "RS256"},
           {"kid", kKeyId},
           {"n", Base64UrlEncode(BigNumberBytes(key_, OSSL_PKEY_PARAM_RSA_N))},
           {"e", Base64UrlEncode(BigNumberBytes(key_, OSSL_PKEY_PARAM_RSA_E))}}}},
    };
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // path is returned.
    std::ofstream(path) << jwks.dump();
    return path;
}

nlohmann::json TestIdentityProvider::Claims(const std::string& subject, int64_t now) {
    // Times are in seconds, so the token is valid for one hour from `now`.
    return {{"iss", kIssuer}, {"aud", kClientId}, {"sub", subject}, {"iat", now}, {"exp", now + 3600}};
}

std::string TestIdentityProvider::SignWith(EVP_PKEY* key, const nlohmann::json& claims,
                                           const nlohmann::json& header) {
    const std::string signedPart = Base64UrlEncode(header.dump()) + "." + Base64UrlEncode(claims.dump());
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    size_t size = 0;
    std::string signature;
    // The null output buffer makes EVP_DigestSign report only the largest signature size, 256
    // bytes for a 2048-bit key.
    if (EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestSign(context, nullptr, &size, reinterpret_cast<const unsigned char*>(signedPart.data()),
                       signedPart.size()) != 1) {
        EVP_MD_CTX_free(context);
        throw std::runtime_error("cannot sign");
    }
    signature.resize(size);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size());
    EVP_MD_CTX_free(context);
    // The second call stores the real length in `size`, so the string is cut to it before
    // encoding.
    signature.resize(size);
    return signedPart + "." + Base64UrlEncode(signature);
}

std::string TestIdentityProvider::Sign(const nlohmann::json& claims, const nlohmann::json& header) const {
    return SignWith(key_, claims, header);
}

std::string TestIdentityProvider::Sign(const nlohmann::json& claims) const {
    return Sign(claims, {{"alg", "RS256"}, {"typ", "JWT"}, {"kid", kKeyId}});
}
