/*
 * Turns a form or a plain address into one HTTP request and hands the resulting text to the
 * caller's callback from a coroutine task. Both GetWWWData overloads end in Run, which reads the
 * base address and token from one process-wide Settings object, passes the request to the HTTP
 * worker and polls a shared flag until the answer is there. Configure has to come first, since Run
 * sends nothing while the base address is empty.
 */
#include "online/NetworkWWW.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>

#include "online/HttpWorker.h"

namespace {

struct Settings {
    std::string baseUrl;
    std::string token;
};

Settings& CurrentSettings() {
    static Settings settings;
    return settings;
}

std::string UrlEncode(const std::string& text) {
    // The buffer belongs to curl, so it is copied before being released. A length of 0 makes curl
    // measure the text itself, which still gives an empty result for an empty string.
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string encoded = escaped ? escaped : "";
    curl_free(escaped);
    return encoded;
}

std::string ReplaceBreaks(std::string text) {
    constexpr std::string_view kBreak = "<br>";
    // The search resumes just behind the inserted line feed, so adjacent breaks are both found:
    // "a<br><br>b" is matched at 1, then at 2.
    for (size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, at + 1)) {
        text.replace(at, kBreak.size(), "\n");
    }
    return text;
}

// What the worker thread hands over to the waiting task.
struct Pending {
    std::atomic<bool> done = false;
    HttpAnswer answer;
};

}  // namespace

void NetworkWWW::Configure(std::string baseUrl) {
    while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
    CurrentSettings().baseUrl = std::move(baseUrl);
}

const std::string& NetworkWWW::BaseUrl() {
    return CurrentSettings().baseUrl;
}

std::string NetworkWWW::Address(std::string_view path) {
    return BaseUrl() + "/" + std::string(path);
}

void NetworkWWW::SetAccountToken(std::string token) {
    CurrentSettings().token = std::move(token);
}

engine::Task NetworkWWW::GetWWWData(std::string _path, Fields Fields, Answer OutAction) {
    std::string body;
    // The fields {"ID", "a b"} and {"n", "1"} become "ID=a%20b&n=1".
    for (const auto& [name, value] : Fields) {
        if (!body.empty()) body += '&';
        body += UrlEncode(name) + "=" + UrlEncode(value);
    }
    return Run(std::move(_path), true, std::move(body), std::move(OutAction));
}

engine::Task NetworkWWW::GetWWWData(std::string _path, Answer OutAction) {
    return Run(std::move(_path), false, {}, std::move(OutAction));
}

engine::Task NetworkWWW::Run(std::string url, bool post, std::string body, Answer OutAction) {
    const Settings& settings = CurrentSettings();
    if (settings.baseUrl.empty()) {
        if (OutAction) OutAction(std::string(OfflineText));
        co_return;
    }
    HttpRequest request;
    request.url = std::move(url);
    request.post = post;
    request.body = std::move(body);
    if (post) request.headers.push_back("Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    // The token proves the account to our server only.
    if (!settings.token.empty() && request.url.starts_with(settings.baseUrl + "/")) {
        // The slash in the prefix test ends the host name: with a base ending in example.com, an
        // address at example.com.other does not match and gets no token.
        request.headers.push_back("Authorization: Bearer " + settings.token);
    }
    auto pending = std::make_shared<Pending>();
    // The callback holds its own share of `pending`, so the worker still writes to live memory
    // when the task has been stopped meanwhile.
    HttpWorker::Instance().Send(std::move(request), [pending](HttpAnswer answer) {
        pending->answer = std::move(answer);
        // Set after the answer is stored; the release pairs with the acquire in the wait below, so
        // a task that sees true also sees the whole answer.
        pending->done.store(true, std::memory_order_release);
    });
    // The condition captures a plain pointer: `pending` itself lives in this frame until the end.
    // (A shared_ptr captured in a temporary of the co_await is released twice by GCC 12.)
    const Pending* arrived = pending.get();
    co_await engine::WaitUntil([arrived] { return arrived->done.load(std::memory_order_acquire); });
    const HttpAnswer& answer = pending->answer;
    if (OutAction) OutAction(answer.ok ? ReplaceBreaks(answer.body) : answer.error);
}

std::vector<std::string> NetworkWWW::DataChangeArray(std::string_view _data) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = _data.find('\n'); end != std::string_view::npos; end = _data.find('\n', start)) {
        lines.emplace_back(_data.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last line feed is added even when empty: "a\n" gives "a" and "", and an
    // empty text gives one empty line.
    lines.emplace_back(_data.substr(start));
    return lines;
}
