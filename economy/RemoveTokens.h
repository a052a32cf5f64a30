#pragma once
// The rules of the removal tokens behind the run screen's remove button (MainUI shows them and
// forwards the press): how the button looks and what a press does. A token removes one owned
// item in the removal list; without tokens, a rewarded advertisement earns one once enough spins
// have passed since the last one earned that way.

#include <cstdint>
#include <string>
#include <string_view>

class RemoveTokens {
public:
    static constexpr std::string_view RemoveImageStr = "<size=70%><sprite name=\"10001_RemoveItem\"></size> ";

    // Hidden, asking for an advertisement (no token, but enough spins), or showing the tokens.
    enum class ButtonLook { Hidden, Advertisement, Tokens };

    enum class PressResult {
        OpenRemoveList,  // a token is held: the caller opens the removal list
        Nothing,         // no token and no advertisement on offer
        AdRequested,     // an advertisement is showing; watching it gives one token
        NoAds,           // no advertisement could be shown: the caller opens the notice
    };

    static ButtonLook GetButtonLook();
    // Whether a press without a token may ask for an advertisement.
    static bool CanEarnRemoveToken();
    // The advertisement for a removal token was watched: one token more, and the spins since the
    // last such reward count from 0 again.
    static void RewardRemoveToken();
    // The remove button: with a token the removal list; without one, an advertisement may earn one.
    static PressResult Press();
    // The token count label: RemoveImageStr and the count.
    static std::string TokenText();
};
