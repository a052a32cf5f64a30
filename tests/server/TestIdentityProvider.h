#pragma once
// An identity provider for tests: an RSA key pair made here with OpenSSL, its public key as a
// JWKS file, and ID tokens signed with it (or with anything else a test wants to try).

#include <openssl/evp.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

class TestIdentityProvider {
public:
    static constexpr const char* kIssuer = "https://accounts.test.example";
    static constexpr const char* kClientId = "reeldebt-test-client";
    static constexpr const char* kKeyId = "test-key-1";

    TestIdentityProvider();
    ~TestIdentityProvider();
    TestIdentityProvider(const TestIdentityProvider&) = delete;
    TestIdentityProvider& operator=(const TestIdentityProvider&) = delete;

    // Writes the public key set to `path` and returns the path.
    std::filesystem::path WriteJwks(const std::filesystem::path& path) const;

    // Claims of a valid token for `subject` at `now`.
    static nlohmann::json Claims(const std::string& subject, int64_t now);
    // header.claims.signature, signed with this provider's key (or the given one).
    std::string Sign(const nlohmann::json& claims, const nlohmann::json& header) const;
    std::string Sign(const nlohmann::json& claims) const;
    static std::string SignWith(EVP_PKEY* key, const nlohmann::json& claims, const nlohmann::json& header);

private:
    EVP_PKEY* key_ = nullptr;
};
