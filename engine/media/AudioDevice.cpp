/*
 * Brings up SDL's audio subsystem and then the mixer, noting each success in its own flag so that
 * the destructor undoes just the steps that were taken. A failure is logged and leaves the device
 * closed.
 */
#include "engine/media/AudioDevice.h"

#include "engine/core/Log.h"
#include "engine/media/SdlHandles.h"

#include <string>

namespace engine {

AudioDevice::AudioDevice(bool enabled) {
    if (!enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogDebug(std::string("audio: no audio system (") + SDL_GetError() + "), running silent");
        return;
    }
    // Set before the mixer is tried, so the subsystem is still released if opening fails.
    subsystem_ = true;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        LogDebug(std::string("audio: no audio device (") + Mix_GetError() + "), running silent");
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);  // channel 0 never gets picked for a sound effect
    Mix_GroupChannels(1, kChannels - 1, kEffectGroup);
}

AudioDevice::~AudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
