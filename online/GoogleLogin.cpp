/*
 * Signs a player in through the system browser with the OpenID Connect authorization code flow and
 * PKCE. LoginButton starts a thread that executes Run: it discovers the provider's endpoints,
 * opens a loopback socket, sends the browser to the provider, waits for the redirect, exchanges
 * the code for tokens and hands the ID token to the caller's callback. The verifier, state and
 * nonce made for one attempt tie these steps together. HTTP requests go through HttpWorker while
 * the sign-in thread blocks for each answer. The atomic flags running_ and cancelled_ connect that
 * thread with the button and the destructor.
 */
#include "online/GoogleLogin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <curl/curl.h>

#include <chrono>
#include <future>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "online/Base64Url.h"
#include "online/HttpWorker.h"

// POSIX leaves this declaration to the program; the browser is started with the game's own
// environment.
extern char** environ;

namespace {

// Returns base64url text, so the result can go into a URL or form without escaping: 32 bytes give
// 43 characters, 16 give 22.
std::string RandomText(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(raw.size())) != 1)
        return {};
    return Base64UrlEncode(raw);
}

// The S256 code challenge of a verifier: base64url(SHA-256(verifier)).
std::string CodeChallenge(const std::string& verifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(verifier.data(), verifier.size(), digest, &size, EVP_sha256(), nullptr);
    return Base64UrlEncode(std::string(reinterpret_cast<const char*>(digest), size));
}

std::string Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::string Unescape(const std::string& text) {
    std::string plus = text;
    // Pluses become spaces before the percent decoding; the other way round, an escaped "%2B"
    // would end up as a space too. "a+b%2Bc" becomes "a b+c".
    for (char& c : plus) c = c == '+' ? ' ' : c;
    int length = 0;
    char* raw = curl_easy_unescape(nullptr, plus.data(), static_cast<int>(plus.size()), &length);
    // The explicit length keeps decoded zero bytes from cutting the text short.
    std::string result = raw ? std::string(raw, static_cast<size_t>(length)) : "";
    curl_free(raw);
    return result;
}

std::map<std::string, std::string> QueryOf(const std::string& target) {
    std::map<std::string, std::string> query;
    const size_t start = target.find('?');
    if (start == std::string::npos) return query;
    std::string rest = target.substr(start + 1);
    while (!rest.empty()) {
        const size_t end = rest.find('&');
        // Splitting comes before decoding, so an escaped '&' or '=' stays inside its value:
        // "code=a%26b&state=x" gives code "a&b" and state "x". A name without '=' maps to an empty
        // value, and of repeated names the last one wins.
        const std::string pair = rest.substr(0, end);
        const size_t equals = pair.find('=');
        query[Unescape(pair.substr(0, equals))] =
            equals == std::string::npos ? "" : Unescape(pair.substr(equals + 1));
        rest = end == std::string::npos ? "" : rest.substr(end + 1);
    }
    return query;
}

// Waits for the worker's answer to one request.
HttpAnswer SendAndWait(HttpRequest request) {
    // Shared because the callback may have to be copyable, as std::function demands, and a promise
    // can only be moved.
    auto answer = std::make_shared<std::promise<HttpAnswer>>();
    std::future<HttpAnswer> arrived = answer->get_future();
    HttpWorker::Instance().Send(std::move(request),
                                [answer](HttpAnswer result) { answer->set_value(std::move(result)); });
    // Blocks the sign-in thread until the worker has called back.
    return arrived.get();
}

// The loopback end of the redirect: a socket on 127.0.0.1 that takes one browser visit.
class LoopbackRedirect {
public:
    LoopbackRedirect() {
        // Close-on-exec keeps the browser process from inheriting the listening socket.
        socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays zero, which asks the system for any free one; getsockname then reads back
        // which one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (socket_ < 0 || bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(socket_, 4) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            // A failure at any step leaves port_ at 0, which Run takes as "no loopback port".
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackRedirect() {
        if (socket_ >= 0) close(socket_);
    }
    int Port() const { return port_; }

    // The query of the first request for /callback, answered with a page that sends the player
    // back to the game; none when nothing came in time.
    std::optional<std::map<std::string, std::string>> Wait(int seconds, const std::atomic<bool>& cancelled) {
        // The steady clock keeps the deadline right when the system time is changed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline && !cancelled) {
            pollfd wait{socket_, POLLIN, 0};
            // Waiting in half-second slices lets an idle wait notice cancellation soon.
            if (poll(&wait, 1, 500) <= 0) continue;
            const int client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            std::string request;
            char buffer[4096];
            pollfd readable{client, POLLIN, 0};
            // The request line is enough, so reading stops at the first line break. The size cap
            // and the five-second limit on each silent spell keep one visitor from holding the
            // loop.
            while (request.find("\r\n") == std::string::npos && request.size() < 16384 &&
                   poll(&readable, 1, 5000) > 0) {
                const ssize_t got = recv(client, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<size_t>(got));
            }
            const std::string line = request.substr(0, request.find("\r\n"));
            const size_t targetStart = line.find(' ');
            // In "GET /callback?code=a HTTP/1.1" the spaces are at 3 and 20, so the target is the
            // 16 characters from position 4.
            const size_t targetEnd = line.find(' ', targetStart + 1);
            const std::string target = targetStart == std::string::npos
                                           ? ""
                                           : line.substr(targetStart + 1, targetEnd - targetStart - 1);
            // Browsers also ask for things such as an icon; those visits get the 404 and the loop
            // goes on waiting.
            const bool callback = line.starts_with("GET ") && target.starts_with("/callback");
            const std::string page =
                callback ? "<!doctype html><meta charset=utf-8><p>로그인이 끝났어요. 게임으로 돌아가세요.</p>"
                         : "<!doctype html><p>Not found</p>";
            const std::string answer = std::string(callback ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                                       "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                       std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
            // MSG_NOSIGNAL turns a connection the browser has already closed into an error; the
            // default SIGPIPE would end the game.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
            if (callback) return QueryOf(target);
        }
        return std::nullopt;
    }

private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace

bool GoogleLogin::OpenInSystemBrowser(const std::string& url) {
    // Started directly, never through a shell: the URL is one argument whatever it holds.
    std::string program = "xdg-open";
    // The argument array needs writable characters, hence the copy.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    int status = 0;
    // Collects the child so that no zombie remains, and learns from its exit status whether the
    // opener succeeded.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

GoogleLogin::GoogleLogin(std::string issuer, std::string clientId, OpenBrowser openBrowser)
    : webClientId(std::move(clientId)), issuer_(std::move(issuer)), openBrowser_(std::move(openBrowser)) {
    while (!issuer_.empty() && issuer_.back() == '/') issuer_.pop_back();
}

GoogleLogin::~GoogleLogin() {
    // The flag ends the wait for the browser; an HTTP request under way is waited out. The join
    // must come before the members go, as the thread uses them, and destroying a joinable
    // std::thread terminates the program.
    cancelled_ = true;
    if (thread_.joinable()) thread_.join();
}

namespace {
std::unique_ptr<GoogleLogin>& GameProvider() {
    static std::unique_ptr<GoogleLogin> provider;
    return provider;
}
}  // namespace

void GoogleLogin::Configure(const std::string& issuer, const std::string& clientId) {
    // Destroys the old provider first, which cancels and joins its sign-in. Pointers obtained from
    // Game() earlier are invalid from here on. With an empty issuer or client ID no provider is
    // made, and Game() returns null.
    GameProvider().reset();
    if (!issuer.empty() && !clientId.empty())
        GameProvider() = std::make_unique<GoogleLogin>(issuer, clientId);
}

GoogleLogin* GoogleLogin::Game() {
    return GameProvider().get();
}

// Nothing to prepare: each sign-in runs its own discovery.
void GoogleLogin::Initial() {}

// The callback runs on the sign-in thread, not on the caller's, so it must hand over whatever
// belongs to the main thread.
void GoogleLogin::LoginButton(Result Result) {
    // One sign-in at a time: a second press while the browser is open does nothing.
    if (running_.exchange(true)) return;
    // The previous thread has reported its result but is still joinable, and assigning over a
    // joinable std::thread would terminate the program.
    if (thread_.joinable()) thread_.join();
    // The sign-in is over once its result is known: a press made as soon as the result arrives
    // (a retry after a refusal) starts the next one instead of being taken for a double press
    // while this thread is still on its way out.
    thread_ = std::thread([this, Result = std::move(Result)] {
        // Run reports a result before each of its returns; this is what clears running_ and allows
        // the next press.
        Run([&](LoginResult result, const std::string& text) {
            running_ = false;
            Result(result, text);
        });
    });
}

std::optional<GoogleLogin::Configuration> GoogleLogin::Discover(std::string& error) const {
    HttpRequest request;
    request.url = issuer_ + "/.well-known/openid-configuration";
    request.timeoutSeconds = 15;
    const HttpAnswer answer = SendAndWait(std::move(request));
    if (!answer.ok) {
        error = answer.error;
        return std::nullopt;
    }
    // Parsing without exceptions turns a body that is not JSON into a discarded value, which the
    // checks below refuse.
    const nlohmann::json document = nlohmann::json::parse(answer.body, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("authorization_endpoint") ||
        !document["authorization_endpoint"].is_string() || !document.contains("token_endpoint") ||
        !document["token_endpoint"].is_string()) {
        error = "the provider's discovery document names no endpoints";
        return std::nullopt;
    }
    return Configuration{document["authorization_endpoint"].get<std::string>(),
                         document["token_endpoint"].get<std::string>()};
}

void GoogleLogin::Run(Result result) {
    std::string error;
    const std::optional<Configuration> configuration = Discover(error);
    if (!configuration) {
        result(LoginResult::Fail, "Google Login Failed " + error);
        return;
    }
    // Opened before the browser because the redirect address has to name its port. It stays open
    // until Run returns.
    LoopbackRedirect redirect;
    if (redirect.Port() == 0) {
        result(LoginResult::Fail, "Google Login Failed no loopback port");
        return;
    }
    const std::string redirectUri = "http://127.0.0.1:" + std::to_string(redirect.Port()) + "/callback";
    // The verifier stays in the game until the code exchange; the browser's URL carries just its
    // hash. The state returns with the redirect, the nonce inside the ID token.
    const std::string verifier = RandomText(32);
    const std::string state = RandomText(16);
    const std::string nonce = RandomText(16);
    // An endpoint may already carry a query of its own, which is then extended with '&'.
    const std::string separator =
        configuration->authorizationEndpoint.find('?') == std::string::npos ? "?" : "&";
    const std::string url = configuration->authorizationEndpoint + separator +
                            "response_type=code&client_id=" + Escape(webClientId) +
                            "&redirect_uri=" + Escape(redirectUri) +
                            "&scope=openid%20email&code_challenge=" + CodeChallenge(verifier) +
                            "&code_challenge_method=S256&state=" + state + "&nonce=" + nonce;
    if (!openBrowser_(url)) {
        result(LoginResult::Fail, "Google Login Failed the browser could not be opened");
        return;
    }
    const std::optional<std::map<std::string, std::string>> answer = redirect.Wait(waitSeconds, cancelled_);
    // No answer means that the time ran out or the destructor cancelled the wait; both read as
    // "Canceled".
    if (!answer) {
        result(LoginResult::Fail, "Canceled");
        return;
    }
    const auto value = [&](const char* name) {
        const auto found = answer->find(name);
        return found != answer->end() ? found->second : std::string();
    };
    // A visit that does not carry our state is not the answer to our request.
    if (value("state") != state) {
        result(LoginResult::Fail, "Got Unexpected Exception?!? the state does not match");
        return;
    }
    if (!value("error").empty()) {
        // A player who declines at the provider gets the same text as one who never came back.
        result(LoginResult::Fail, value("error") == "access_denied"
                                      ? std::string("Canceled")
                                      : "Got Error: " + value("error") + " " + value("error_description"));
        return;
    }
    HttpRequest exchange;
    exchange.url = configuration->tokenEndpoint;
    exchange.post = true;
    exchange.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    // The redirect address must equal the one sent to the authorization endpoint. The verifier
    // lets the provider recompute the challenge it was given earlier.
    exchange.body = "grant_type=authorization_code&code=" + Escape(value("code")) +
                    "&redirect_uri=" + Escape(redirectUri) + "&client_id=" + Escape(webClientId) +
                    "&code_verifier=" + verifier;
    const HttpAnswer tokens = SendAndWait(std::move(exchange));
    // Parsed before the ok test because a refusal can explain itself in a JSON body; without one,
    // the worker's error text is used.
    const nlohmann::json issued = nlohmann::json::parse(tokens.body, nullptr, false);
    if (!tokens.ok) {
        const std::string code = issued.is_object() ? issued.value("error", tokens.error) : tokens.error;
        result(LoginResult::Fail, "Got Error: " + code + " " +
                                      (issued.is_object() ? issued.value("error_description", "") : ""));
        return;
    }
    if (issued.is_discarded() || !issued.is_object() || !issued.contains("id_token") ||
        !issued["id_token"].is_string()) {
        result(LoginResult::Fail, "Got Unexpected Exception?!? no ID token in the answer");
        return;
    }
    const std::string idToken = issued["id_token"].get<std::string>();
    // The token must answer this very request (its nonce); the server checks all the rest.
    const size_t first = idToken.find('.');
    // The token reads header.claims.signature. In "aaa.bbb.ccc" the dots are at 3 and 7, so the
    // claims are the 3 characters from position 4. With fewer than two dots there are no claims to
    // decode.
    const size_t second = first == std::string::npos ? first : idToken.find('.', first + 1);
    const std::optional<std::string> claimsText =
        second == std::string::npos ? std::nullopt
                                    : Base64UrlDecode(idToken.substr(first + 1, second - first - 1));
    const nlohmann::json claims =
        claimsText ? nlohmann::json::parse(*claimsText, nullptr, false) : nlohmann::json();
    // Missing, undecodable or non-object claims fail here too, since a null or discarded value is
    // not an object.
    if (!claims.is_object() || claims.value("nonce", "") != nonce) {
        result(LoginResult::Fail, "Got Unexpected Exception?!? the ID token answers another request");
        return;
    }
    result(LoginResult::Success, idToken);
}
