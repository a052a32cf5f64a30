#pragma once
// One pooled sound-effect player. While it plays it stays out of the pool; the first frame after
// its sound has ended it returns itself.

#include "presentation/ObjectPool.h"
#include "presentation/ObjectPoolObj.h"
#include "presentation/SoundBackend.h"

#include <string>

class SoundSFXObj : public ObjectPoolObj {
public:
    struct SoundSource {
        const engine::SoundClip* clip = nullptr;
        float volume = 1.0f;
        bool loop = false;
        int channel = -1;  // -1: nothing playing
    };

    explicit SoundSFXObj(SoundBackend& backend, std::string name = "SFX")
        : ObjectPoolObj(std::move(name)), backend_(backend) {}

    SoundSource Source;

    // Shows the player and starts its clip (set in Source) once.
    void Play();
    bool IsPlaying() const { return backend_.IsEffectPlaying(Source.channel); }

protected:
    void Update(float dt) override;

private:
    SoundBackend& backend_;
};

using SoundSFXObjectPool = ObjectPool<SoundSFXObj>;
