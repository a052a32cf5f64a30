#pragma once
// A sign-in with an identity provider that ends in an OpenID Connect ID token, which the account
// service then turns into our account. Slot order as the game has it: Initial, then LoginButton.

#include <functional>
#include <string>

enum class LoginResult : int { Fail = 0, Success = 1 };

class LoginBaseInterface {
public:
    // Success with the ID token, or Fail with a description. May run on another thread.
    using Result = std::function<void(LoginResult result, const std::string& text)>;

    virtual ~LoginBaseInterface() = default;
    virtual void Initial() = 0;
    // Starts the sign-in; reports once to Result.
    virtual void LoginButton(Result Result) = 0;
};
