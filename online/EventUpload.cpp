/*
 * Posts batches of event lines to the record server with libcurl, one blocking request per batch.
 * The account is shared by the whole process behind a mutex: the sign-in replaces it, and Send
 * copies it and releases the lock before any network work. Send then checks the address, builds
 * the form body and headers, and reports whether the server answered 200.
 */
#include "online/EventUpload.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace {

struct UploadAccount {
    std::string id;
    std::string token;
};

std::mutex& AccountMutex() {
    static std::mutex guard;
    return guard;
}

// Touch this only while holding AccountMutex.
std::optional<UploadAccount>& CurrentAccount() {
    static std::optional<UploadAccount> account;
    return account;
}

std::string Escape(CURL* curl, std::string_view text) {
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    // Copied because curl owns the buffer, which has to go back through curl_free.
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

size_t Discard(char*, size_t size, size_t count, void*) {
    // Reporting the full size tells curl the data was taken; a smaller number would abort the
    // transfer. Without this callback curl would print the answer to standard output.
    return size * count;
}

}  // namespace

EventUpload::EventUpload(std::string baseUrl) {
    static std::once_flag curlReady;
    // Global initialisation belongs once per process, however many uploaders are created.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    url_ = baseUrl + "/Events";
}

void EventUpload::SetAccount(std::string id, std::string token) {
    const std::lock_guard lock(AccountMutex());
    // ID and token are replaced together under the lock, so a batch cannot pair one account's ID
    // with another's token.
    CurrentAccount() = UploadAccount{std::move(id), std::move(token)};
}

void EventUpload::ForgetAccount() {
    const std::lock_guard lock(AccountMutex());
    CurrentAccount().reset();
}

bool EventUpload::SafeToSendTo(std::string_view url) {
    if (url.starts_with("https://")) return true;
    for (const std::string_view local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        // The character after the host must end the name: "localhost.example" has '.' there and
        // does not match, while "localhost:8080" does.
        if (url.starts_with(local) &&
            (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/')) {
            return true;
        }
    }
    return false;
}

bool EventUpload::Send(const std::vector<std::string>& lines) {
    if (lines.empty()) return false;
    std::optional<UploadAccount> account;
    {
        const std::lock_guard lock(AccountMutex());
        account = CurrentAccount();
    }
    if (!account) return false;
    if (!SafeToSendTo(url_)) {
        if (!warned_) engine::LogWarning("analytics: not sending events to " + url_ + " (https only)");
        warned_ = true;
        return false;
    }
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return false;
    std::string batch;
    for (const std::string& line : lines) batch += line + "\n";
    // Escaping keeps '&', '=' and line breaks inside the events from splitting the form: '&'
    // becomes "%26".
    const std::string body = "ID=" + Escape(curl.get(), account->id) + "&Events=" + Escape(curl.get(), batch);
    const std::string authorization = "Authorization: Bearer " + account->token;
    curl_slist* headers = curl_slist_append(nullptr, authorization.c_str());
    headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(curl.get(), CURLOPT_URL, url_.c_str());
    // curl keeps a pointer to the body and to the header list rather than copies, so both must
    // live until the transfer has ended.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps curl's timeout handling from using signals, which do not suit a program with several
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Discard);
    const CURLcode result = curl_easy_perform(curl.get());
    // Stays 0 when no answer arrived.
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    // A redirect is not followed, so its 3xx status counts as not taken, as does any 2xx other
    // than 200.
    if (result != CURLE_OK || status != 200) {
        engine::LogDebug("analytics: events not taken by the record server (" +
                         (result != CURLE_OK ? std::string(curl_easy_strerror(result))
                                             : "status " + std::to_string(status)) +
                         ")");
        return false;
    }
    return true;
}
