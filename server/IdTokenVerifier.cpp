/*
 * Decides whether a signed token proves an identity, and keeps the RSA keys needed for that.
 * Verify splits the token, decodes its parts, gets the key through FindKey, checks the signature,
 * and only then judges the claims. Keys come from a JSON key set that LoadKeySet parses, read from
 * a file once or fetched from a URL by Refresh. The key map and the time of the last fetch are
 * shared between threads under one mutex, which is never held during a fetch.
 */
#include "server/IdTokenVerifier.h"

#include <curl/curl.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "online/Base64Url.h"

namespace {

// Chooses between fetching and reading a file. The comparison is case-sensitive, so any other
// spelling is taken as a file path.
bool IsUrl(std::string_view location) {
    return location.starts_with("https://") || location.starts_with("http://");
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An RSA public key from the big-endian modulus and exponent of a JWK.
EVP_PKEY* RsaPublicKey(const std::string& modulus, const std::string& exponent) {
    // The numbers are unsigned and big-endian: the usual exponent "AQAB" decodes to the bytes 01
    // 00 01, which is 65537.
    BIGNUM* n =
        BN_bin2bn(reinterpret_cast<const unsigned char*>(modulus.data()), int(modulus.size()), nullptr);
    BIGNUM* e =
        BN_bin2bn(reinterpret_cast<const unsigned char*>(exponent.data()), int(exponent.size()), nullptr);
    OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* context = nullptr;
    EVP_PKEY* key = nullptr;
    // Each step runs only if those before it succeeded, so a failure anywhere falls through to the
    // one cleanup below with the remaining pointers still null.
    if (n && e && builder && OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_N, n) &&
        OSSL_PARAM_BLD_push_BN(builder, OSSL_PKEY_PARAM_RSA_E, e) &&
        (params = OSSL_PARAM_BLD_to_param(builder)) &&
        (context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr)) &&
        EVP_PKEY_fromdata_init(context) == 1) {
        if (EVP_PKEY_fromdata(context, &key, EVP_PKEY_PUBLIC_KEY, params) != 1) key = nullptr;
    }
    // These free functions accept null, so the same lines serve success and failure. The finished
    // key does not depend on what is freed here; it belongs to the caller, who must free it.
    EVP_PKEY_CTX_free(context);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(builder);
    BN_free(n);
    BN_free(e);
    return key;
}

// `signedPart` is the encoded text as it arrived, header, dot and payload, because that is what
// the signature covers. OpenSSL reports failure as 0 or a negative number, hence the comparisons
// with 1.
bool VerifyRs256(EVP_PKEY* key, std::string_view signedPart, const std::string& signature) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    const bool valid =
        context && EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size()) == 1;
    EVP_MD_CTX_free(context);
    return valid;
}

std::optional<nlohmann::json> DecodeJsonPart(std::string_view part) {
    const std::optional<std::string> bytes = Base64UrlDecode(part);
    if (!bytes) return std::nullopt;
    // With exceptions switched off, bad JSON comes back as a discarded value. Callers look members
    // up by name, so anything but an object is refused too.
    nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    return json;
}

bool AudienceMatches(const nlohmann::json& claims, const std::string& clientId) {
    const auto audience = claims.find("aud");
    if (audience == claims.end()) return false;
    if (audience->is_string()) return audience->get<std::string>() == clientId;
    if (!audience->is_array()) return false;
    bool listed = false;
    for (const auto& entry : *audience)
        listed = listed || (entry.is_string() && entry.get<std::string>() == clientId);
    if (!listed) return false;
    // With several audiences, the party the token was issued to must be us.
    const auto authorized = claims.find("azp");
    // With ["us", "other"], an "azp" naming us passes and one naming "other" fails; an absent
    // "azp" passes, and a list of one is not asked for it.
    return audience->size() == 1 || authorized == claims.end() ||
           (authorized->is_string() && authorized->get<std::string>() == clientId);
}

// libcurl may deliver a body in several pieces, so each is appended. Returning any other count
// than was offered would make libcurl abort the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

// Sole owner of one OpenSSL key. Copying is disabled because two owners would free the same key
// twice; sharing goes through shared_ptr.
struct IdTokenVerifier::Key {
    EVP_PKEY* key = nullptr;
    explicit Key(EVP_PKEY* k) : key(k) {}
    ~Key() { EVP_PKEY_free(key); }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
};

std::optional<std::string> FetchHttps(const std::string& url) {
    CURL* curl = curl_easy_init();
    if (!curl) return std::nullopt;
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Bounds the whole transfer to 10 seconds, which is also how long a Verify call can be held up
    // by a fetch.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with many
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Turns a status of 400 or above into an error; otherwise the error page would come back as
    // the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    const CURLcode result = curl_easy_perform(curl);
    // Done before the result is looked at, so both outcomes release the handle.
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        engine::LogWarning("cannot fetch " + url + ": " + curl_easy_strerror(result));
        return std::nullopt;
    }
    return body;
}

IdTokenVerifier::IdTokenVerifier(IdTokenSettings settings) : settings_(std::move(settings)) {
    if (IsUrl(settings_.jwks)) {
        // The result is ignored on purpose: the key map may start empty, and FindKey fetches again
        // when a token needs a key.
        Refresh();
        return;
    }
    const std::optional<std::string> text = ReadFile(settings_.jwks);
    if (!text) throw std::runtime_error("cannot read the key set " + settings_.jwks);
    if (LoadKeySet(*text) == 0)
        throw std::runtime_error("the key set " + settings_.jwks + " holds no RS256 key");
}

IdTokenVerifier::~IdTokenVerifier() = default;

size_t IdTokenVerifier::LoadKeySet(std::string_view jwksText) {
    const nlohmann::json document = nlohmann::json::parse(jwksText, nullptr, false);
    // The tests run from left to right: a const lookup with [] needs the member to exist, so
    // contains() has to come first.
    if (document.is_discarded() || !document.is_object() || !document.contains("keys") ||
        !document["keys"].is_array()) {
        return 0;
    }
    std::map<std::string, std::shared_ptr<const Key>> keys;
    // One unusable entry does not spoil the set; it is passed over. "use" and "alg" are optional,
    // but when present they must fit.
    for (const auto& jwk : document["keys"]) {
        if (!jwk.is_object() || jwk.value("kty", "") != "RSA") continue;
        if (jwk.contains("use") && jwk["use"] != "sig") continue;
        if (jwk.contains("alg") && jwk["alg"] != "RS256") continue;
        if (!jwk.contains("n") || !jwk["n"].is_string() || !jwk.contains("e") || !jwk["e"].is_string())
            continue;
        const std::optional<std::string> modulus = Base64UrlDecode(jwk["n"].get<std::string>());
        const std::optional<std::string> exponent = Base64UrlDecode(jwk["e"].get<std::string>());
        if (!modulus || !exponent) continue;
        EVP_PKEY* key = RsaPublicKey(*modulus, *exponent);
        if (!key) continue;
        const std::string keyId =
            jwk.contains("kid") && jwk["kid"].is_string() ? jwk["kid"].get<std::string>() : "";
        // A later key with the same id replaces the earlier one, so the count returned is of
        // distinct ids.
        keys[keyId] = std::make_shared<const Key>(key);
    }
    const size_t count = keys.size();
    // The new map is built without the lock and swapped in whole. A set without usable keys leaves
    // the old ones in place, so a bad answer from the provider does not lose working keys.
    if (count > 0) {
        const std::lock_guard lock(mutex_);
        keys_ = std::move(keys);
    }
    return count;
}

bool IdTokenVerifier::Refresh() {
    const std::optional<std::string> text = FetchHttps(settings_.jwks);
    return text && LoadKeySet(*text) > 0;
}

std::shared_ptr<const IdTokenVerifier::Key> IdTokenVerifier::FindKey(const std::string& keyId,
                                                                     int64_t nowSeconds) {
    {
        // The lock ends with this block because Refresh takes the same mutex in LoadKeySet;
        // holding it across the call would deadlock.
        const std::lock_guard lock(mutex_);
        const auto found = keys_.find(keyId);
        if (found != keys_.end()) return found->second;
        if (!IsUrl(settings_.jwks) || nowSeconds - lastFetch_ < 60) return nullptr;
        // Noted before the fetch, so other threads missing a key meanwhile get null instead of
        // fetching too, and a failed fetch counts as well. With a last fetch at 1000, a miss at
        // 1059 gives up and one at 1060 fetches.
        lastFetch_ = nowSeconds;
    }
    Refresh();
    const std::lock_guard lock(mutex_);
    const auto found = keys_.find(keyId);
    // The returned shared_ptr keeps the key alive for the caller even if another thread swaps the
    // map right after.
    return found != keys_.end() ? found->second : nullptr;
}

std::optional<VerifiedIdentity> IdTokenVerifier::Verify(std::string_view token, int64_t nowSeconds,
                                                        std::string& error) {
    const size_t firstDot = token.find('.');
    const size_t secondDot = firstDot == std::string_view::npos ? firstDot : token.find('.', firstDot + 1);
    // Exactly two dots are required: header, payload and signature.
    if (secondDot == std::string_view::npos || token.find('.', secondDot + 1) != std::string_view::npos) {
        error = "not a signed token";
        return std::nullopt;
    }
    const std::optional<nlohmann::json> header = DecodeJsonPart(token.substr(0, firstDot));
    const std::optional<nlohmann::json> claims =
        DecodeJsonPart(token.substr(firstDot + 1, secondDot - firstDot - 1));
    const std::optional<std::string> signature = Base64UrlDecode(token.substr(secondDot + 1));
    if (!header || !claims || !signature) {
        error = "the token is malformed";
        return std::nullopt;
    }
    // Tested before the key lookup, so a token with another algorithm cannot set off a fetch.
    if (header->value("alg", "") != "RS256") {
        error = "the token is not signed with RS256";
        return std::nullopt;
    }
    const auto keyIdMember = header->find("kid");
    const std::string keyId =
        keyIdMember != header->end() && keyIdMember->is_string() ? keyIdMember->get<std::string>() : "";
    const std::shared_ptr<const Key> key = FindKey(keyId, nowSeconds);
    if (!key) {
        error = "the token's key is unknown";
        return std::nullopt;
    }
    // Until this has passed, the claims are decoded but nothing is concluded from them.
    if (!VerifyRs256(key->key, token.substr(0, secondDot), *signature)) {
        error = "the signature does not match";
        return std::nullopt;
    }
    const auto issuer = claims->find("iss");
    if (issuer == claims->end() || !issuer->is_string() || issuer->get<std::string>() != settings_.issuer) {
        error = "the token comes from another issuer";
        return std::nullopt;
    }
    if (!AudienceMatches(*claims, settings_.clientId)) {
        error = "the token is meant for another client";
        return std::nullopt;
    }
    const auto expiry = claims->find("exp");
    // "exp" is required. With "exp" 1000 and a leeway of 60, a token is accepted at 1059 and
    // refused at 1060. Doubles are used because these times may carry fractions.
    if (expiry == claims->end() || !expiry->is_number() ||
        expiry->get<double>() + double(settings_.leewaySeconds) <= double(nowSeconds)) {
        error = "the token has expired";
        return std::nullopt;
    }
    const auto notBefore = claims->find("nbf");
    // "nbf" may be absent. With "nbf" 1000 and a leeway of 60, the token is accepted from 940 on.
    if (notBefore != claims->end() &&
        (!notBefore->is_number() ||
         notBefore->get<double>() > double(nowSeconds + settings_.leewaySeconds))) {
        error = "the token is not valid yet";
        return std::nullopt;
    }
    const auto subject = claims->find("sub");
    if (subject == claims->end() || !subject->is_string() || subject->get<std::string>().empty()) {
        error = "the token names no subject";
        return std::nullopt;
    }
    // A subject is unique only within its issuer, so the two are handed on together.
    return VerifiedIdentity{settings_.issuer, subject->get<std::string>()};
}
