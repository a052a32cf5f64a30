#pragma once
// The analytics batches on their way to the record server: each batch the event file has just
// written is POSTed to "<server-url>/Events" as the signed-in account (form fields "ID" and
// "Events", the batch's JSON lines; "Authorization: Bearer <token>"). The file keeps every event
// whatever happens here, so a batch that cannot be sent (offline, no account yet, the server
// down) is simply not sent again.
//
// Runs on the event file's writer thread, never on the frame. The token goes only to the
// configured address: https, or plain http to this machine (a local test server); redirects
// are not followed.

#include <string>
#include <string_view>
#include <vector>

class EventUpload {
public:
    static constexpr long kTimeoutSeconds = 5;

    // `baseUrl` is the "server-url" setting (a trailing '/' is dropped).
    explicit EventUpload(std::string baseUrl);

    // The account batches are sent as, set by the sign-in; until then nothing is sent. Any thread.
    static void SetAccount(std::string id, std::string token);
    static void ForgetAccount();

    // Posts one batch; false when it was not sent or not taken.
    bool Send(const std::vector<std::string>& lines);

    const std::string& Url() const { return url_; }
    // Whether a token may be sent to `url`: https anywhere, http only to this machine.
    static bool SafeToSendTo(std::string_view url);

private:
    std::string url_;
    bool warned_ = false;  // writer thread only
};
