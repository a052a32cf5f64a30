#pragma once
// Our account service, standing in for a platform's: accounts live on the record server
// (POST /Account/Guest, POST /Account/IdToken) and the signed-in account is kept on the device in
// a credentials file in the data directory, readable by the user only, so the next start finds
// it signed in. An account is its user id and the token that proves it to the server.
//
// Completions run on the HTTP worker thread and touch nothing but this service's own state;
// callers hand their follow-up to the main thread (NetworkThread). The account-state notice runs
// once when subscribed (on the subscriber's thread) with the account already on this device;
// sign-ins report through their own completion and do not notify it again.

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

struct UserAccount {
    std::string UserId;
    std::string token;
};

struct ServiceError {
    int code = 0;  // the server's HTTP status when it refused; 0 when it could not be reached
    std::string message;
};

enum class DependencyStatus { Available, Unreachable, NotConfigured };

class AccountService {
public:
    using SignInDone = std::function<void(std::optional<UserAccount> account, ServiceError error)>;

    // `credentialsFile` empty keeps the account in memory only (tests, tools).
    explicit AccountService(std::filesystem::path credentialsFile = {});

    // The game's instance, which lives as long as the process (completions may arrive late).
    static AccountService& DefaultInstance();
    // Where the account is kept (the data directory's "Account" file); reads the account
    // kept there for the configured server, if any.
    void Open(std::filesystem::path credentialsFile);

    // Whether the server answers its health check. `done` runs once, on the worker thread;
    // NotConfigured (no server-url) is reported at once, on the calling thread.
    void CheckDependencies(std::function<void(DependencyStatus status)> done);

    // Calls `handler` once now, then on a sign-out.
    void SubscribeStateChanged(std::function<void()> handler);
    std::optional<UserAccount> CurrentUser() const;

    void SignInAnonymously(SignInDone done);
    // With an identity provider's ID token (OpenID Connect).
    void SignInWithIdToken(const std::string& idToken, SignInDone done);
    // Forgets the account here and in the credentials file.
    void SignOut();

private:
    void SignIn(const std::string& path, const std::string& form, SignInDone done);
    void Remember(const UserAccount& account);
    void LoadCredentials();

    std::filesystem::path credentialsFile_;
    mutable std::mutex mutex_;
    std::optional<UserAccount> current_;
    std::function<void()> stateHandler_;
};

// Writes the credentials file so that only its owner may read it (0600 from the start, then an
// atomic rename over the old one). False when it cannot be written.
bool WritePrivateFile(const std::filesystem::path& path, const std::string& text);
