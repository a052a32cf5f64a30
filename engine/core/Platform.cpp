/*
 * Reports the platform chosen by the preprocessor at build time, its display name and the version
 * text.
 */
#include "engine/core/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#ifndef REELDEBT_VERSION
// Lets a build that sets no version still compile.
#define REELDEBT_VERSION "0.0.0"
#endif

namespace engine {

// Android compilers define __linux__ as well, so Android has to be tested before Linux.
Platform CurrentPlatform() {
#if defined(__ANDROID__)
    return Platform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return Platform::IPhone;
#else
    return Platform::MacOS;
#endif
#elif defined(_WIN32)
    return Platform::Windows;
#elif defined(__linux__)
    return Platform::Linux;
#else
    return Platform::Other;
#endif
}

std::string_view PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Linux:
            return "Linux";
        case Platform::Windows:
            return "Windows";
        case Platform::MacOS:
            return "macOS";
        case Platform::Android:
            return "Android";
        case Platform::IPhone:
            return "iPhone";
        case Platform::Other:
            return "Other";
    }
    // Catches values outside the enum, as each named one returns above.
    return "Other";
}

std::string_view VersionText() {
    return REELDEBT_VERSION;
}

}  // namespace engine
