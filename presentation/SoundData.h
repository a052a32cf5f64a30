#pragma once
// One authored sound: a clip and the volume it plays at (before any per-call factor).

#include "engine/media/SoundClip.h"

struct SoundData {
    const engine::SoundClip* Audio = nullptr;
    float volume = 1.0f;
};
