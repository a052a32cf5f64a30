#pragma once
// Sign-in with an OpenID Connect identity provider on the desktop: the OAuth 2.0 authorization
// code flow with PKCE (RFC 7636) through the system browser and a loopback redirect (RFC 8252).
// The game opens the provider's sign-in page in the browser, waits on 127.0.0.1 for the browser
// to come back with the code, and exchanges the code (with the secret verifier that only this
// process knows) for the ID token, which the account service turns into our account.
//
// The provider is the "oidc-issuer" setting, the game's client id "oidc-client-id" (the
// webClientId). Its endpoints come from the issuer's discovery document. Runs on a thread of its
// own; Result is called once, from that thread.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "online/LoginBaseInterface.h"

class GoogleLogin : public LoginBaseInterface {
public:
    // Opens a URL in the system browser; replaced in tests by a browser of their own.
    using OpenBrowser = std::function<bool(const std::string& url)>;
    static bool OpenInSystemBrowser(const std::string& url);

    GoogleLogin(std::string issuer, std::string clientId, OpenBrowser openBrowser = OpenInSystemBrowser);
    // Gives up a sign-in still waiting for the browser and joins its thread.
    ~GoogleLogin() override;

    // The game's provider, from the "oidc-issuer" and "oidc-client-id" settings; null when they
    // are not both set. It lives as long as the process, so leaving the title screen never waits
    // for a browser that has not come back.
    static void Configure(const std::string& issuer, const std::string& clientId);
    static GoogleLogin* Game();

    // Reads the provider's endpoints (on the next sign-in).
    void Initial() override;
    void LoginButton(Result Result) override;

    // How long the browser has to come back.
    int waitSeconds = 300;

    std::string webClientId;

private:
    struct Configuration {
        std::string authorizationEndpoint;
        std::string tokenEndpoint;
    };
    void Run(Result result);
    std::optional<Configuration> Discover(std::string& error) const;

    std::string issuer_;
    OpenBrowser openBrowser_;
    std::thread thread_;
    std::atomic<bool> running_ = false;
    std::atomic<bool> cancelled_ = false;
};
