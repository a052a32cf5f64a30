#pragma once
// The request runner of the record server and the account service. Stateless per request: each
// operation returns a task that the caller starts on its component; the request itself runs on
// the HTTP worker thread and the task waits, frame by frame, for its answer, then hands the text
// to OutAction on the main thread. Stopping the component's tasks drops the answer.
//
// The server's base address is the "server-url" setting (Configure). Without one the game is
// offline: nothing is sent and OutAction receives an error text at once, like a failed request.
// Every request to the configured server carries the signed-in account's token as
// "Authorization: Bearer <token>"; it never goes to any other address.
//
//     engine::StartTask(tasks, NetworkWWW::GetWWWData(url, {{"ID", id}}, [](const std::string& answer) {
//         engine::LogDebug("OutPut : " + answer);
//     }));

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Task.h"

class NetworkWWW {
public:
    // Form fields in the order they are sent.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    using Answer = std::function<void(const std::string& text)>;

    // POST of the URL-encoded form to _path (a full address). OutAction receives the body with
    // every "<br>" replaced by a line feed, or the error's description when the request failed
    // on the network or ended with an HTTP error status.
    static engine::Task GetWWWData(std::string _path, Fields Fields, Answer OutAction);
    // The same with GET and no form. No request of the game uses it.
    static engine::Task GetWWWData(std::string _path, Answer OutAction);

    // Splits a text at each line feed into its lines, keeping empty ones.
    static std::vector<std::string> DataChangeArray(std::string_view _data);

    // The server's base address ("https://records.example.com", a trailing '/' is dropped);
    // empty means offline. Main thread.
    static void Configure(std::string baseUrl);
    static const std::string& BaseUrl();
    static bool Online() { return !BaseUrl().empty(); }
    // BaseUrl() + "/" + path.
    static std::string Address(std::string_view path);
    // The signed-in account's token; empty sends none.
    static void SetAccountToken(std::string token);

    // What an offline request answers.
    static constexpr std::string_view OfflineText = "offline: no server-url is set";

private:
    static engine::Task Run(std::string url, bool post, std::string body, Answer OutAction);
};
