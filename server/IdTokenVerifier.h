#pragma once
// Checks an OpenID Connect ID token the way a relying party must: an RS256 signature by one of
// the identity provider's published keys (its JWKS, from a file or an https URL), the issuer,
// the audience (our client id), and the expiry. Only RS256 is accepted, so a token cannot pick
// a weaker algorithm ("none", or HS256 keyed with the public key).
//
// Safe to use from many request threads. When a token names a key that is not known yet and the
// keys come from a URL, the set is fetched again (at most once a minute), because providers
// rotate their keys.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

struct IdTokenSettings {
    std::string issuer;          // must equal the token's "iss"
    std::string clientId;        // must be the token's "aud" (or among them)
    std::string jwks;            // a file path, or an https:// URL
    int64_t leewaySeconds = 60;  // allowed clock difference for "exp" and "nbf"
};

struct VerifiedIdentity {
    std::string issuer;
    std::string subject;
};

class IdTokenVerifier {
public:
    // Reads the key set once; throws std::runtime_error when a file cannot be read or holds no
    // usable key (a URL that cannot be fetched now is only logged and tried again on use).
    explicit IdTokenVerifier(IdTokenSettings settings);
    ~IdTokenVerifier();

    // The identity the token proves at `nowSeconds` (Unix time), or none with the reason.
    std::optional<VerifiedIdentity> Verify(std::string_view token, int64_t nowSeconds, std::string& error);

    // Parses a JWKS document into its RS256 signing keys by key id; the count of keys read.
    size_t LoadKeySet(std::string_view jwksText);

private:
    struct Key;
    std::shared_ptr<const Key> FindKey(const std::string& keyId, int64_t nowSeconds);
    bool Refresh();

    IdTokenSettings settings_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Key>> keys_;
    int64_t lastFetch_ = 0;
};

// Fetches a URL over https with the certificate checked; none on any failure (logged).
std::optional<std::string> FetchHttps(const std::string& url);
