#pragma once
// Facts about the running program that the rules may ask for.

#include <string_view>

namespace engine {

enum class Platform { Linux, Windows, MacOS, Android, IPhone, Other };

Platform CurrentPlatform();
// "Linux", "Windows", "macOS", "Android", "iPhone", "Other".
std::string_view PlatformName(Platform platform);
inline std::string_view PlatformName() {
    return PlatformName(CurrentPlatform());
}

// The application's version text as the build sets it (REELDEBT_VERSION, e.g. "0.1.0").
std::string_view VersionText();

}  // namespace engine
