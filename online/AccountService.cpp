/*
 * Signs the player in over HTTP and keeps the resulting id and token in memory and, when a path is
 * set, in a file for the next start. Both sign-ins post through SignIn, whose completion checks
 * the answer, passes it to Remember and only then reports to the caller. mutex_ guards current_
 * and stateHandler_ between the worker and the calling threads, and callbacks run after it is
 * released.
 */
#include "online/AccountService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "online/HttpWorker.h"
#include "online/NetworkWWW.h"

AccountService::AccountService(std::filesystem::path credentialsFile)
    : credentialsFile_(std::move(credentialsFile)) {
    LoadCredentials();
}

AccountService& AccountService::DefaultInstance() {
    static AccountService service;
    return service;
}

void AccountService::Open(std::filesystem::path credentialsFile) {
    // Held across the load because LoadCredentials takes no lock itself; it could not, as
    // std::mutex is not recursive.
    const std::lock_guard lock(mutex_);
    credentialsFile_ = std::move(credentialsFile);
    // Cleared first, since LoadCredentials returns early without touching current_ when the file
    // is absent or does not fit.
    current_.reset();
    LoadCredentials();
}

void AccountService::LoadCredentials() {
    if (credentialsFile_.empty()) return;
    std::ifstream file(credentialsFile_);
    if (!file) return;
    std::ostringstream text;
    text << file.rdbuf();
    // The false turns parse exceptions off: malformed text gives a discarded value, which the test
    // below rejects.
    const nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
    // An account belongs to the server that made it; a different server-url starts afresh.
    if (saved.is_discarded() || !saved.is_object() || saved.value("server", "") != NetworkWWW::BaseUrl() ||
        !saved.contains("id") || !saved["id"].is_string() || !saved.contains("token") ||
        !saved["token"].is_string()) {
        return;
    }
    current_ = UserAccount{saved["id"].get<std::string>(), saved["token"].get<std::string>()};
}

void AccountService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (!NetworkWWW::Online()) {
        done(DependencyStatus::NotConfigured);
        return;
    }
    HttpRequest request;
    request.url = NetworkWWW::Address("healthz");
    request.timeoutSeconds = 10;
    HttpWorker::Instance().Send(std::move(request), [done = std::move(done)](HttpAnswer answer) {
        done(answer.ok ? DependencyStatus::Available : DependencyStatus::Unreachable);
    });
}

void AccountService::SubscribeStateChanged(std::function<void()> handler) {
    {
        const std::lock_guard lock(mutex_);
        stateHandler_ = handler;
    }
    // Called outside the lock, so the handler can use CurrentUser() without deadlocking.
    if (handler) handler();
}

std::optional<UserAccount> AccountService::CurrentUser() const {
    const std::lock_guard lock(mutex_);
    return current_;
}

void AccountService::SignInAnonymously(SignInDone done) {
    SignIn("Account/Guest", "", std::move(done));
}

void AccountService::SignInWithIdToken(const std::string& idToken, SignInDone done) {
    // A form body gives + and & their own meaning: a raw a+b would arrive as "a b", so it is sent
    // as a%2Bb. The escaped copy is curl's allocation and goes back through curl_free, which
    // accepts null.
    char* escaped = curl_easy_escape(nullptr, idToken.data(), static_cast<int>(idToken.size()));
    const std::string form = std::string("IdToken=") + (escaped ? escaped : "");
    curl_free(escaped);
    SignIn("Account/IdToken", form, std::move(done));
}

void AccountService::SignIn(const std::string& path, const std::string& form, SignInDone done) {
    // Offline, done runs before this method returns, on the caller's thread; the other outcomes
    // arrive through the worker's completion.
    if (!NetworkWWW::Online()) {
        done(std::nullopt, ServiceError{0, std::string(NetworkWWW::OfflineText)});
        return;
    }
    HttpRequest request;
    request.url = NetworkWWW::Address(path);
    request.post = true;
    request.body = form;
    request.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    HttpWorker::Instance().Send(std::move(request), [this, done = std::move(done)](HttpAnswer answer) {
        if (!answer.ok) {
            // Status 0 means no HTTP answer came, so the transport's error is the message; with
            // 403, say, it is the server's body.
            const int code = static_cast<int>(answer.status);
            done(std::nullopt, ServiceError{code, code ? answer.body : answer.error});
            return;
        }
        const nlohmann::json issued = nlohmann::json::parse(answer.body, nullptr, false);
        if (issued.is_discarded() || !issued.is_object() || !issued.contains("id") ||
            !issued["id"].is_string() || !issued.contains("token") || !issued["token"].is_string()) {
            // The request itself succeeded, so 502 is set here to mark an unusable answer; nothing
            // is remembered.
            done(std::nullopt, ServiceError{502, "the account service answered something else"});
            return;
        }
        const UserAccount account{issued["id"].get<std::string>(), issued["token"].get<std::string>()};
        Remember(account);
        done(account, ServiceError{});
    });
}

void AccountService::Remember(const UserAccount& account) {
    {
        const std::lock_guard lock(mutex_);
        current_ = account;
    }
    if (credentialsFile_.empty()) return;
    // The server is saved with the account so that LoadCredentials can tell whose it is.
    const nlohmann::json saved = {
        {"server", NetworkWWW::BaseUrl()}, {"id", account.UserId}, {"token", account.token}};
    if (!WritePrivateFile(credentialsFile_, saved.dump())) {
        engine::LogWarning("cannot keep the account on this device; it is signed in until the game ends");
    }
}

void AccountService::SignOut() {
    std::function<void()> handler;
    {
        const std::lock_guard lock(mutex_);
        current_.reset();
        // Copied under the lock and called after it, so the handler may query this service.
        handler = stateHandler_;
    }
    if (!credentialsFile_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(credentialsFile_, ignored);
    }
    if (handler) handler();
}

bool WritePrivateFile(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Written beside the target, so the rename stays in one directory and a reader finds the old
    // file or the new one, not a half-written one.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // An older file of the same name may have kept wider rights: narrow them before writing.
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // write() may take only part of the text: if it accepts 60 of 100 bytes, the next pass starts
    // at 60 with 40 left. Zero or a negative result ends the loop as a failure.
    for (size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        written = wrote > 0;
        if (written) done += static_cast<size_t>(wrote);
    }
    // Flushed before the rename, so the final name does not come to stand for contents still
    // waiting to reach the disk.
    written = written && ::fsync(fd) == 0;
    // close() comes first in the expression, so an earlier failure cannot short-circuit it and
    // leak the descriptor.
    written = ::close(fd) == 0 && written;
    if (!written) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}
