// The synthesiser's sound and the players without a sound card.

#include "engine/media/Audio.h"
#include "engine/media/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

constexpr int kRate = 8000;

// Frequency from upward zero crossings over a stretch of samples.
double EstimateHz(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings * double(kRate) / double(to - from);
}

}  // namespace

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, held, level;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},     {0.05f, 1.0f, 0.5f},  {0.1f, 1.0f, 1.0f}, {0.2f, 1.0f, 0.75f},
        {0.5f, 1.0f, 0.5f},     {1.2f, 1.0f, 0.125f}, {1.4f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f},
        {0.05f, 0.05f, 0.5f},  // released during the attack: falls from where it got to
        {0.25f, 0.05f, 0.125f},
    };
    for (const Case& c : cases) EXPECT_NEAR(e.At(c.t, c.held), c.level, 1e-4f) << c.t << " held " << c.held;
}

TEST(SynthTest, NotesSoundAtTheirPitchAndLoopsWrapTheirTails) {
    const Synth synth(kRate);
    const std::vector<Instrument> sine = {
        Instrument{{1.0f}, Envelope{0.001f, 0.0f, 1.0f, 0.2f}, 0, 0, 0, 1.0f}};
    const std::vector<Note> notes = {Note{0.0, 0.5, 440.0f, 1.0f, 0},
                                     Note{0.5, 0.4, Synth::MidiToHz(81), 1.0f, 0}};
    const std::vector<float> once = synth.Render(sine, notes, 0.0, false);
    EXPECT_NEAR(double(once.size()), 1.1 * kRate, 1.0);  // grows to hold the last release
    EXPECT_NEAR(EstimateHz(once, 400, 3600), 440.0, 6.0);
    EXPECT_NEAR(EstimateHz(once, 4400, 7000), 880.0, 8.0);

    // Looped to 0.8 s: what sounds after the end (the second note's end and release) is added to
    // the start, sample for sample.
    const std::vector<float> loop = synth.Render(sine, notes, 0.8, true);
    const size_t length = size_t(0.8 * kRate);
    ASSERT_EQ(loop.size(), length);
    for (size_t i = 0; i < length; ++i) {
        const float wrapped = i + length < once.size() ? once[i + length] : 0.0f;
        ASSERT_NEAR(loop[i], once[i] + wrapped, 1e-5f) << i;
    }
}

TEST(SynthTest, EchoOfALoopReachesItsStart) {
    const Synth synth(kRate);
    std::vector<float> clip(kRate, 0.0f);
    clip[kRate - 100] = 1.0f;  // a click near the end
    synth.AddEcho(clip, 0.05, 0.5f, 1.0f, true);
    EXPECT_NEAR(clip[300], 0.5f, 1e-6f);  // 400 samples later, wrapped: 0.05 s at 8 kHz
    EXPECT_NEAR(clip[700], 0.25f, 1e-6f);
    Synth::Normalize(clip, 0.5f);
    EXPECT_NEAR(*std::max_element(clip.begin(), clip.end()), 0.5f, 1e-6f);
}

TEST(AudioTest, WithoutADeviceEverythingWorksSilently) {
    Audio audio(false);
    EXPECT_TRUE(audio.IsSilent());
    const std::vector<float> beep(4410, 0.25f);
    const SoundClip& clip = audio.AddClip("Coin_1", beep);
    EXPECT_EQ(audio.Clip("Coin_1"), &clip);
    EXPECT_NEAR(clip.Seconds(), 0.1, 1e-9);
    EXPECT_EQ(audio.Clip("Coin_2"), nullptr);
    int made = 0;
    audio.AddClip("Coin_2", [&](int rate) {
        ++made;
        return std::vector<float>(size_t(rate / 2), 0.1f);
    });
    EXPECT_EQ(made, 0);  // made on first use, once
    ASSERT_NE(audio.Clip("Coin_2"), nullptr);
    EXPECT_NEAR(audio.Clip("Coin_2")->Seconds(), 0.5, 1e-9);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(audio.Effects().Play(clip), -1);
    audio.Music().Play(clip);
    EXPECT_EQ(audio.Music().Current(), &clip);
    EXPECT_FALSE(audio.Music().IsPlaying());
    audio.Music().SetMuted(true);
    EXPECT_TRUE(audio.Music().IsMuted());
}

TEST(AudioTest, MutedEffectsSkipWhileMusicPlaysOn) {
    // SDL's dummy driver (set for every test) opens a device that plays into the void.
    Audio audio(true);
    if (audio.IsSilent()) GTEST_SKIP() << "no audio driver here";
    const std::vector<float> tone(audio.SampleRate(), 0.25f);
    const SoundClip& clip = audio.AddClip("Tone", tone);
    audio.Music().Play(clip);
    EXPECT_TRUE(audio.Music().IsPlaying());
    const int channel = audio.Effects().Play(clip, 0.5f);
    EXPECT_GE(channel, 1);  // never the music's channel
    EXPECT_TRUE(audio.Effects().IsPlaying(channel));
    audio.Effects().SetMuted(true);
    EXPECT_FALSE(audio.Effects().IsPlaying(channel));
    EXPECT_EQ(audio.Effects().Play(clip), -1);
    EXPECT_TRUE(audio.Music().IsPlaying());
    // Replacing a clip that plays as music stops the music rather than leave it pointing at freed sound.
    audio.AddClip("Tone", tone);
    EXPECT_EQ(audio.Music().Current(), nullptr);
}
