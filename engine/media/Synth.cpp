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
    for (const Note& note : notes) RenderNote(instruments[note.instrument], note, out, loop);
    return out;
}

void Synth::RenderNote(const Instrument& inst, const Note& note, std::vector<float>& out, bool loop) const {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    constexpr size_t kVibratoStride = 32;  // vibrato is slow: re-aim the oscillator every 32 samples
    const size_t length = out.size();
    const float held = float(note.length);
    const size_t count = size_t((note.length + inst.envelope.release) * sampleRate_);
    const size_t first = size_t(std::llround(note.start * sampleRate_));
    // Harmonics near half the sample rate would fold back as noise.
    size_t harmonics = 0;
    while (harmonics < inst.harmonics.size() && note.frequency * (harmonics + 1) < sampleRate_ * 0.45f)
        ++harmonics;
    if (harmonics == 0) return;
    // Each harmonic's damping is a per-sample factor; its level is multiplied down as time goes on.
    std::vector<float> level(inst.harmonics.begin(), inst.harmonics.begin() + long(harmonics));
    std::vector<float> damping(harmonics);
    for (size_t h = 0; h < harmonics; ++h)
        damping[h] = std::exp(-inst.harmonicDamping * float(h + 1) / sampleRate_);
    const bool vibrato = inst.vibratoSemitones != 0.0f && inst.vibratoHz > 0.0f;
    // The fundamental is a unit phasor turned by a fixed rotation each sample (no sin per sample).
    double re = 1.0, im = 0.0;  // cos and sin of the phase
    double stepRe = 1.0, stepIm = 0.0;
    for (size_t i = 0; i < count; ++i) {
        if (i % kVibratoStride == 0) {
            const float t = float(i) / sampleRate_;
            double hz = note.frequency;
            if (vibrato)
                hz *= std::exp2(inst.vibratoSemitones * std::sin(float(kTwoPi) * inst.vibratoHz * t) / 12.0f);
            stepRe = std::cos(kTwoPi * hz / sampleRate_);
            stepIm = std::sin(kTwoPi * hz / sampleRate_);
            const double norm = 1.0 / std::sqrt(re * re + im * im);  // keep it on the unit circle
            re *= norm;
            im *= norm;
        }
        const double nextRe = re * stepRe - im * stepIm;
        im = im * stepRe + re * stepIm;
        re = nextRe;
        // sin(k x) for every harmonic k from sin x and cos x: sin(kx) = 2 cos x sin((k-1)x) - sin((k-2)x).
        const double twoCos = 2.0 * re;
        double previous = 0.0, current = im;
        float value = 0.0f;
        for (size_t h = 0; h < harmonics; ++h) {
            value += level[h] * float(current);
            level[h] *= damping[h];
            const double next = twoCos * current - previous;
            previous = current;
            current = next;
        }
        size_t at = first + i;
        if (at >= length) {
            if (!loop) break;
            at %= length;
        }
        out[at] += value * inst.envelope.At(float(i) / sampleRate_, held) * note.velocity * inst.gain;
    }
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

float Synth::MidiToHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

}  // namespace engine
