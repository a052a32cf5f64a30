// Sign-in with an identity provider on the desktop: the authorization code flow with PKCE
// through a browser and the loopback redirect, against a provider made for the test, and then the
// record server's account for the token's subject.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "ClientFrames.h"
#include "ServerFixture.h"
#include "TestIdentityProvider.h"
#include "online/Base64Url.h"
#include "online/GoogleLogin.h"
#include "online/LoginManager.h"
#include "online/NetworkWWW.h"

#include <openssl/evp.h>

namespace {

// Computes the PKCE challenge from a verifier, so that the token endpoint can compare it with what
// the sign-in page received. The raw digest bytes are encoded, not their hexadecimal form, as the
// S256 method demands.
std::string S256(const std::string& verifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(verifier.data(), verifier.size(), digest, &size, EVP_sha256(), nullptr);
    // The size is passed along because a digest may contain zero bytes, at which a plain C string
    // would end.
    return Base64UrlEncode(std::string(reinterpret_cast<const char*>(digest), size));
}

// The identity provider's endpoints: discovery, the sign-in page (which signs in `subject` at
// once, or refuses when `refuse` is set) and the code exchange, which checks the PKCE verifier.
class TestProviderServer {
public:
    // The order matters: the port is bound first because the issuer and the endpoint addresses
    // contain it, then the handlers are registered, and the listening thread starts last. The keys
    // are held by reference and must outlive this object.
    explicit TestProviderServer(const TestIdentityProvider& keys) : keys_(keys) {
        port_ = http_.bind_to_any_port("127.0.0.1");
        issuer_ = "http://127.0.0.1:" + std::to_string(port_);
        http_.Get("/.well-known/openid-configuration",
                  [this](const httplib::Request&, httplib::Response& response) {
                      response.set_content(nlohmann::json{{"issuer", issuer_},
                                                          {"authorization_endpoint", issuer_ + "/authorize"},
                                                          {"token_endpoint", issuer_ + "/token"}}
                                               .dump(),
                                           "application/json");
                  });
        // Remembers the challenge and the nonce for the code exchange that follows. There is one
        // slot for each, so a second sign-in overwrites the first and flows have to run one after
        // another.
        http_.Get("/authorize", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            challenge_ = request.get_param_value("code_challenge");
            nonce_ = request.get_param_value("nonce");
            // The state goes back unchanged so that the game can match the answer to its own
            // request. The result is appended with a question mark, which requires a redirect
            // address without a query of its own.
            const std::string back = request.get_param_value("redirect_uri") +
                                     (refuse ? "?error=access_denied" : "?code=the-code") +
                                     "&state=" + request.get_param_value("state");
            response.set_redirect(back);
        });
        http_.Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex_);
            // The verifier is hashed again and must give the challenge seen at the sign-in page,
            // which proves that the same party started the flow. A wrong code or grant type is
            // refused in the same way.
            if (request.get_param_value("code") != "the-code" ||
                S256(request.get_param_value("code_verifier")) != challenge_ ||
                request.get_param_value("grant_type") != "authorization_code") {
                response.status = 400;
                response.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            // The issuer is replaced by this server's own address, since the port differs from run
            // to run, and the nonce by the one the game sent to the sign-in page.
            nlohmann::json claims = TestIdentityProvider::Claims(subject, std::time(nullptr));
            claims["iss"] = issuer_;
            claims["nonce"] = nonce_;
            response.set_content(nlohmann::json{{"id_token", keys_.Sign(claims)}}.dump(), "application/json");
        });
        thread_ = std::thread([this] { http_.listen_after_bind(); });
    }
    ~TestProviderServer() {
        // Stopping makes the listening call return; without it the join would wait forever. The
        // join must come before the members go, as the thread and the handlers use them.
        http_.stop();
        thread_.join();
    }
    const std::string& Issuer() const { return issuer_; }

    // A browser: follows the sign-in page's redirect back to the game's loopback address.
    static bool Browse(const std::string& url) {
        httplib::Client client(url.substr(0, url.find('/', 8)));
        const httplib::Result page = client.Get(url.substr(url.find('/', 8)));
        // The client doesn't follow redirects unless told to, so the 302 itself is seen here and
        // its target can be requested separately.
        if (!page || page->status != 302) return false;
        const std::string back = page->get_header_value("Location");
        // The call to the game runs on a thread of its own, so Browse returns without waiting for
        // the game to answer. The address is copied because the local string is gone by then.
        std::thread([back] {
            httplib::Client game(back.substr(0, back.find('/', 8)));
            game.Get(back.substr(back.find('/', 8)));
        }).detach();
        return true;
    }

    std::string subject = "provider-subject-1";
    bool refuse = false;

private:
    const TestIdentityProvider& keys_;
    httplib::Server http_;
    int port_ = 0;
    std::string issuer_;
    std::thread thread_;
    // The handlers run on the HTTP server's worker threads; the lock covers what the sign-in page
    // stores and the code exchange reads.
    std::mutex mutex_;
    std::string challenge_, nonce_;
};

TEST(GoogleLoginTest, TheBrowserFlowGivesTheProvidersIdTokenOrReportsTheRefusal) {
    TestIdentityProvider keys;
    TestProviderServer provider(keys);
    GoogleLogin login(provider.Issuer(), TestIdentityProvider::kClientId, TestProviderServer::Browse);
    login.Initial();

    // A flow that never comes back fails the test instead of holding the whole run; the answer
    // is shared with the sign-in's thread, which may still finish after we stop waiting.
    login.waitSeconds = 30;
    // Turns the callback into a plain return value, so both flows below read as ordinary calls.
    // Sixty seconds is twice the login's own wait, which leaves it time to report its own failure
    // first.
    const auto signIn = [&login] {
        auto promise = std::make_shared<std::promise<std::pair<LoginResult, std::string>>>();
        std::future<std::pair<LoginResult, std::string>> answer = promise->get_future();
        login.LoginButton([promise](LoginResult result, const std::string& text) {
            promise->set_value({result, text});
        });
        if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
            return std::make_pair(LoginResult::Fail, std::string("no answer within 60 s"));
        return answer.get();
    };

    const auto [result, token] = signIn();
    ASSERT_EQ(result, LoginResult::Success) << token;
    // A signed token has three parts separated by dots, and this takes the middle one. In
    // "aaa.bbbb.cc" the dots are at 3 and 8, so four characters are taken from position 4. On a
    // failed login the text would be a message instead, hence the assertion before.
    const std::string claims =
        *Base64UrlDecode(token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1));
    EXPECT_EQ(nlohmann::json::parse(claims)["sub"], "provider-subject-1");

    // Changed only after the first flow has answered. The page now sends back an error instead of
    // a code, and the login must turn that into its own "Canceled" text.
    provider.refuse = true;
    EXPECT_EQ(signIn(), std::make_pair(LoginResult::Fail, std::string("Canceled")));
}

TEST(GoogleLoginTest, TheIdTokenButtonSignsTheProvidersSubjectIntoItsAccount) {
    TestIdentityProvider keys;
    TestProviderServer provider(keys);
    // Declared before the server, so it is destroyed after it: the database and the key file stay
    // in place while the server runs.
    TempFolder folder;
    RecordServerOptions options;
    // The record server gets the same issuer and client ID as the login, and the provider's public
    // keys as a file, so tokens made by this provider pass its checks.
    options.idToken = IdTokenSettings{provider.Issuer(), TestIdentityProvider::kClientId,
                                      keys.WriteJwks(folder.Path() / "jwks.json").string()};
    RunningServer server("sqlite:" + (folder.Path() / "records.db").string(), options);
    // The server address, the user and the initial flag are static and shared by the whole
    // process. They are set to a known state here and put back at the end, so that other tests
    // don't inherit this server or its user.
    NetworkWWW::Configure(server.BaseUrl());
    LoginManager::ForgetUser();
    LoginManager::InitialFlag() = false;

    // Keeps only the latest call, as a word the frame loops below can wait for. The suffix "+id"
    // shows that the manager offered the identity provider's button.
    struct Popup : ILoginPopup {
        void LoadingOpen() override { last = "waiting"; }
        void LoginOpen(bool idTokenButton) override { last = idTokenButton ? "buttons+id" : "buttons"; }
        void UnreachableOpen() override { last = "unreachable"; }
        void Close() override { last = "closed"; }
        std::string last;
    } popup;
    ClientFrames frames;
    AccountService service;
    GoogleLogin login(provider.Issuer(), TestIdentityProvider::kClientId, TestProviderServer::Browse);
    LoginManager::Steps steps;
    steps.loadLocalProfile = [] { return true; };
    LoginManager manager(frames.Tasks(), service, popup, &login, steps);
    manager.Initial();
    // The first function is the condition to wait for, the second the manager's work for each
    // frame. The button may be pressed only after the popup has offered it.
    ASSERT_TRUE(frames.RunUntil([&] { return popup.last == "buttons+id"; }, [&] { manager.Update(); }));
    manager.SignIn_Google();
    ASSERT_TRUE(frames.RunUntil([&] { return popup.last == "closed"; }, [&] { manager.Update(); }));

    // The same subject signs in to the same account again.
    const std::string id = LoginManager::GetUserID();
    EXPECT_EQ(id.size(), 32u);
    std::promise<std::string> again;
    // Signs a token directly, without browser or nonce, to show that the account hangs on the
    // subject alone. The issuer must still be the provider's address, since that is what the
    // server was set up with.
    service.SignInWithIdToken(keys.Sign([&] {
        nlohmann::json claims = TestIdentityProvider::Claims("provider-subject-1", std::time(nullptr));
        claims["iss"] = provider.Issuer();
        return claims;
    }()),
                              [&](std::optional<UserAccount> account, ServiceError) {
                                  // A failed sign-in gives an empty string, which can't equal the
                                  // 32-character ID, so it shows up as a mismatch instead of a
                                  // hang.
                                  again.set_value(account ? account->UserId : "");
                              });
    // Waiting here keeps the promise alive for the callback, which holds it by reference. No
    // frames run meanwhile, so the answer must not depend on them.
    EXPECT_EQ(again.get_future().get(), id);

    NetworkWWW::Configure("");
    LoginManager::ForgetUser();
    LoginManager::InitialFlag() = false;
}

}  // namespace
