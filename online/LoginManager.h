#pragma once
// The sign-in controller. The account it signs in to is remembered for the whole process; its
// user id names the player towards the record server and is shown in the option popups.
//
// Only the remembered account lives here so far; the sign-in flow itself (account service,
// Google sign-in, the sign-in popup) joins it later.

#include <optional>
#include <string>
#include <string_view>

class LoginManager {
public:
    // What stands in for the user id while no account is signed in (shown and sent as the id).
    static constexpr std::string_view NoAccountText = "로그인 실패 재접속을 해주세요";

    static std::string GetUserID();

    // Set when a sign-in succeeds; forgetting is for tests and a sign-out.
    static void RememberUser(std::string userId);
    static void ForgetUser();

private:
    static std::optional<std::string>& user();
};
