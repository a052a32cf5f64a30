#pragma once
// Everything the game needs from the platform, built in the order that lets a missing piece stop
// the start with a clear message: fonts first, then the screen (window or offscreen), then the
// pictures and the sound.

#include "engine/media/Audio.h"
#include "engine/media/FontLibrary.h"
#include "engine/media/Screen.h"
#include "engine/media/SpriteLibrary.h"

#include <memory>
#include <string>

namespace engine {

struct MediaConfig {
    bool offscreen = false;
    Vec2i windowSize{540, 960};
    std::string title = "Reel Debt";
    FontPaths fonts;
    std::string contentRoot = ".";
    bool audio = true;
};

class Media {
public:
    explicit Media(const MediaConfig& config);
    Media(const Media&) = delete;
    Media& operator=(const Media&) = delete;

    Screen& GetScreen() { return *screen_; }
    Renderer& GetRenderer() { return screen_->GetRenderer(); }
    FontLibrary& Fonts() { return fonts_; }
    SpriteLibrary& Sprites() { return sprites_; }
    Audio& GetAudio() { return audio_; }

    // The last drawn frame as a PNG file; false with SDL's reason in `error` when it fails.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    struct Libraries {
        Libraries();
        ~Libraries();
    } libraries_;
    FontLibrary fonts_;
    std::unique_ptr<Screen> screen_;
    SpriteLibrary sprites_;
    Audio audio_;
};

}  // namespace engine
