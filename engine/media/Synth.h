#pragma once
// A small additive synthesiser for the game's sounds: each note is a sum of harmonics shaped by an
// ADSR envelope, mixed into a mono buffer. Loops are rendered so that tails running past the end
// wrap to the start, which makes them repeat without a click or a gap.

#include <vector>

namespace engine {

struct Envelope {
    float attack = 0.01f;  // seconds to full level
    float decay = 0.1f;    // seconds from full to sustain level
    float sustain = 0.7f;  // level held while the note is held
    float release = 0.2f;  // seconds from the level at note-off to silence

    // Level at `t` seconds after the note started, for a note held `held` seconds.
    float At(float t, float held) const;
};

struct Instrument {
    std::vector<float> harmonics{1.0f};  // amplitude of harmonic 1, 2, 3...
    Envelope envelope;
    float harmonicDamping = 0.0f;  // per second per harmonic: high harmonics fade first (plucks, bells)
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float gain = 1.0f;
};

struct Note {
    double start = 0.0;    // seconds
    double length = 0.25;  // seconds held; the release follows
    float frequency = 440.0f;
    float velocity = 1.0f;
    int instrument = 0;  // index into the instrument list
};

class Synth {
public:
    explicit Synth(int sampleRate) : sampleRate_(sampleRate) {}

    int SampleRate() const { return sampleRate_; }

    // Mixes the notes into a buffer `seconds` long. With `loop`, what sounds past the end continues
    // from the start; without it the buffer grows to hold the last release.
    std::vector<float> Render(const std::vector<Instrument>& instruments, const std::vector<Note>& notes,
                              double seconds, bool loop) const;

    // A feedback echo (delay in seconds); with `loop` the echoes of the end fall on the start.
    void AddEcho(std::vector<float>& samples, double delay, float feedback, float mix, bool loop) const;

    static void Normalize(std::vector<float>& samples, float peak);
    static float MidiToHz(float midiNote);

private:
    void RenderNote(const Instrument& inst, const Note& note, std::vector<float>& out, bool loop) const;

    int sampleRate_;
};

}  // namespace engine
