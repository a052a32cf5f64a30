#include "engine/media/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Envelope::At(float t, float held) const {
    const auto holding = [this](float at) {
        if (at < attack) return attack > 0 ? at / attack : 1.0f;
        const float d = at - attack;
        if (d < decay) return 1.0f - (1.0f - sustain) * (d / decay);
        return sustain;
    };
    if (t < 0) return 0.0f;
    if (t < held) return holding(t);
    const float fromRelease = t - held;
    if (release <= 0 || fromRelease >= release) return 0.0f;
    // Squared fall: quick at first, then a soft tail, like a struck string.
    const float left = 1.0f - fromRelease / release;
    return holding(held) * left * left;
}

std::vector<float> Synth::Render(const std::vector<Instrument>& instruments, const std::vector<Note>& notes,
                                 double seconds, bool loop) const {
    size_t length = size_t(std::max(0.0, seconds) * sampleRate_);
    if (!loop) {
        for (const Note& note : notes) {
            const double end = note.start + note.length + instruments[note.instrument].envelope.release;
            length = std::max(length, size_t(std::ceil(end * sampleRate_)));
        }
    }
    std::vector<float> out(length, 0.0f);
    if (length == 0) return out;
    const double twoPi = 2.0 * std::numbers::pi;
    const float nyquist = sampleRate_ * 0.5f;
    for (const Note& note : notes) {
        const Instrument& inst = instruments[note.instrument];
        const float held = float(note.length);
        const size_t count = size_t((note.length + inst.envelope.release) * sampleRate_);
        const size_t first = size_t(std::llround(note.start * sampleRate_));
        double phase = 0.0;
        for (size_t i = 0; i < count; ++i) {
            const float t = float(i) / sampleRate_;
            const float level = inst.envelope.At(t, held) * note.velocity * inst.gain;
            const float bend = inst.vibratoSemitones * std::sin(float(twoPi) * inst.vibratoHz * t);
            const double frequency = note.frequency * std::exp2(bend / 12.0f);
            phase += twoPi * frequency / sampleRate_;
            float value = 0.0f;
            for (size_t h = 0; h < inst.harmonics.size(); ++h) {
                const float k = float(h + 1);
                if (frequency * k >= nyquist) break;
                value += inst.harmonics[h] * std::exp(-inst.harmonicDamping * k * t) * float(std::sin(phase * k));
            }
            size_t at = first + i;
            if (at >= length) {
                if (!loop) break;
                at %= length;
            }
            out[at] += value * level;
        }
    }
    return out;
}

void Synth::AddEcho(std::vector<float>& samples, double delay, float feedback, float mix, bool loop) const {
    const size_t n = samples.size();
    const size_t d = size_t(delay * sampleRate_);
    if (n == 0 || d == 0 || d >= n) return;
    std::vector<float> wet(n, 0.0f);
    // wet[i] = feedback * (dry[i - d] + wet[i - d]); a looped clip needs a second lap so that
    // the echoes of the end reach the start.
    const int laps = loop ? 2 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (size_t i = 0; i < n; ++i) {
            if (i < d && !loop) continue;
            const size_t from = (i + n - d) % n;
            wet[i] = feedback * (samples[from] + wet[from]);
        }
    }
    for (size_t i = 0; i < n; ++i) samples[i] += mix * wet[i];
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 0.0f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

float Synth::MidiToHz(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace engine
