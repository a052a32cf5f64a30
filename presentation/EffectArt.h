#pragma once
// The look of every frame-animated effect, painted in code when the game starts: slashes, bursts,
// rings, smoke, rising particles, lightning, hearts and splashes, each kind in its own colours.
// Painting is deterministic (each kind scatters its particles from its own fixed seed), so a kind
// looks the same on every run and every machine.

#include "engine/media/SdlHandles.h"
#include "rulecore/Enums.h"

#include <vector>

class EffectArt {
public:
    static constexpr int kFrameSize = 128;  // pixels; drawn a little larger than a slot

    // The frames of one kind, in playing order; empty for kinds that are not frame animations
    // (None plays nothing, Shake moves its target instead).
    static std::vector<engine::SurfacePtr> PaintFrames(Effect kind);
    static bool HasFrames(Effect kind);
};
