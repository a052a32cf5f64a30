/*
 * Starts a clip on a backend channel and polls it each frame.
 */
#include "presentation/SoundSFXObj.h"

void SoundSFXObj::Play() {
    SetActive(true);
    Source.channel = Source.clip ? backend_.PlayEffect(*Source.clip, Source.volume) : -1;
}

void SoundSFXObj::Update(float) {
    if (!IsPlaying()) BackTrans();
}
