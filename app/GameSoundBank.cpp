/*
 * Composes the coin sounds and music loops as lists of notes and renders them to samples with the
 * engine's Synth. The music is written in beats on a Score, which converts to seconds and renders
 * a loop of a fixed number of bars; a coin sound places its two notes directly in seconds. The SFX
 * and BGM enums supply the names, and ComposeGameSound maps a name back to its composer.
 * AddGameSounds registers a callback for each name, so the sample rate is known only when the
 * callback runs.
 */
#include "app/GameSoundBank.h"

#include "engine/media/Synth.h"
#include "rulecore/Enums.h"

#include <array>

namespace {

using engine::Envelope;
using engine::Instrument;
using engine::Note;
using engine::Synth;

// The values index the vector built by Instruments() and travel in each Note as its instrument, so
// the order here and the entries there belong together.
enum Voice { Pad, Pluck, Bass, Bell, Brass, Coin };

std::vector<Instrument> Instruments() {
    // The size must cover every Voice, as the assignments below index without growing the vector.
    std::vector<Instrument> v(6);
    v[Pad] = {
        {1.0f, 0.45f, 0.25f, 0.12f, 0.06f}, Envelope{0.25f, 0.4f, 0.6f, 0.8f}, 0.0f, 4.5f, 0.05f, 0.16f};
    v[Pluck] = {
        {1.0f, 0.6f, 0.35f, 0.2f, 0.12f, 0.07f}, Envelope{0.005f, 0.35f, 0.0f, 0.15f}, 1.8f, 0, 0, 0.2f};
    v[Bass] = {{1.0f, 0.5f, 0.15f}, Envelope{0.01f, 0.2f, 0.7f, 0.12f}, 0.6f, 0, 0, 0.34f};
    v[Bell] = {{1.0f, 0.0f, 0.35f, 0.0f, 0.15f, 0.0f, 0.06f},
               Envelope{0.005f, 0.6f, 0.25f, 0.4f},
               1.2f,
               5.0f,
               0.08f,
               0.3f};
    v[Brass] = {
        {1.0f, 0.8f, 0.6f, 0.45f, 0.3f, 0.2f}, Envelope{0.04f, 0.2f, 0.75f, 0.25f}, 0.4f, 5.5f, 0.04f, 0.16f};
    v[Coin] = {{1.0f, 0.3f, 0.5f, 0.1f}, Envelope{0.002f, 0.25f, 0.0f, 0.1f}, 3.0f, 0, 0, 0.6f};
    return v;
}

// A loop in beats: notes are placed by beat and length in beats.
class Score {
public:
    // At 120 bpm a beat lasts 0.5 s, so 8 bars of four beats last 16 s.
    Score(double bpm, int bars) : secondsPerBeat_(60.0 / bpm), bars_(bars) {}

    void Add(Voice voice, double beat, double beats, int midi, float velocity = 1.0f) {
        // A note is held for 95% of its slot, which sets repeated notes apart: half a beat at 120
        // bpm is 0.25 s, held for 0.2375 s.
        notes_.push_back(Note{beat * secondsPerBeat_, beats * secondsPerBeat_ * 0.95,
                              Synth::MidiToHz(float(midi)), velocity, voice});
    }
    void Chord(Voice voice, double beat, double beats, std::initializer_list<int> midis,
               float velocity = 1.0f) {
        for (const int m : midis) Add(voice, beat, beats, m, velocity);
    }
    // One bar of eighth notes walking up and down the chord.
    void Arpeggio(int bar, std::array<int, 3> chord, float velocity) {
        // For {60, 64, 67} the bar runs 60, 64, 67, 72, 67, 64, 67, 64: eight half-beat notes that
        // fill its four beats.
        const int pattern[8] = {chord[0], chord[1], chord[2], chord[0] + 12,
                                chord[2], chord[1], chord[2], chord[1]};
        for (int i = 0; i < 8; ++i) Add(Pluck, bar * 4 + i * 0.5, 0.5, pattern[i], velocity);
    }
    // A melody as (midi, beats) pairs from `beat` on; midi 0 is a rest.
    void Melody(Voice voice, double beat, std::initializer_list<std::pair<int, double>> line,
                float velocity = 1.0f) {
        // The beat moves on for rests too. A closing {0, 1} therefore adds no note, but shows that
        // the line fills the loop.
        for (const auto& [midi, beats] : line) {
            if (midi > 0) Add(voice, beat, beats, midi, velocity);
            beat += beats;
        }
    }

    std::vector<float> Render(int sampleRate, float echoBeats) const {
        const Synth synth(sampleRate);
        // The length comes from the bar count and not from the last note, so a melody's beats
        // should add up to bars times 4.
        const double seconds = bars_ * 4 * secondsPerBeat_;
        std::vector<float> samples = synth.Render(Instruments(), notes_, seconds, true);
        // The echo delay is given in beats to stay in time with the tempo: 0.5 beats at 120 bpm is
        // 0.25 s. Normalising comes last so that the level takes in the echo.
        synth.AddEcho(samples, echoBeats * secondsPerBeat_, 0.32f, 0.35f, true);
        Synth::Normalize(samples, 0.7f);
        return samples;
    }

private:
    double secondsPerBeat_;
    int bars_;
    std::vector<Note> notes_;
};

// Triads by root note (MIDI), octave 4.
constexpr std::array<int, 3> C4{60, 64, 67}, Am4{57, 60, 64}, F4{53, 57, 60}, G4{55, 59, 62};
// The middle note makes the chord minor or major: 55 in Em4 against 56 in E4, and 53 in Dm4
// against 54 in D4.
constexpr std::array<int, 3> Em4{52, 55, 59}, D4{50, 54, 57}, Dm4{50, 53, 57}, E4{52, 56, 59};

// Fills one bar: a held chord, its arpeggio an octave higher at velocity `arp`, and two bass
// notes. The bass plays the root two octaves down, then the fifth above that: 36 and 43 for C4.
void Harmony(Score& s, int bar, std::array<int, 3> chord, float arp) {
    s.Chord(Pad, bar * 4, 4, {chord[0], chord[1], chord[2]}, 0.8f);
    s.Arpeggio(bar, {chord[0] + 12, chord[1] + 12, chord[2] + 12}, arp);
    s.Add(Bass, bar * 4, 2, chord[0] - 24);
    s.Add(Bass, bar * 4 + 2, 2, chord[0] - 17, 0.8f);
}

// Calm and warm: the title screen.
std::vector<float> Intro(int rate) {
    Score s(92, 8);
    // Eight chords for the eight bars of the score; the melody below also adds up to 32 beats.
    const std::array<int, 3> bars[8] = {C4, Am4, F4, G4, C4, Am4, F4, G4};
    for (int b = 0; b < 8; ++b) Harmony(s, b, bars[b], 0.55f);
    s.Melody(Bell, 0, {{76, 1}, {79, 1}, {84, 1}, {83, 1}, {81, 2}, {76, 2}, {77, 1}, {81, 1}, {84, 1},
                       {81, 1}, {79, 2}, {74, 2}, {76, 1}, {79, 1}, {84, 1}, {88, 1}, {86, 1}, {84, 1},
                       {81, 2}, {77, 1}, {81, 1}, {79, 1}, {77, 1}, {74, 3}, {0, 1}},
             0.8f);
    return s.Render(rate, 0.75f);
}

// Bright and moving: a run in progress.
std::vector<float> Main(int rate) {
    Score s(120, 8);
    const std::array<int, 3> bars[8] = {G4, Em4, C4, D4, G4, Em4, C4, D4};
    for (int b = 0; b < 8; ++b) {
        const std::array<int, 3> chord = bars[b];
        s.Chord(Pad, b * 4, 4, {chord[0], chord[1], chord[2]}, 0.6f);
        s.Arpeggio(b, {chord[0] + 12, chord[1] + 12, chord[2] + 12}, 0.5f);
        // The bass jumps between the low root and its octave every half beat, softer on the upper
        // note: 31 and 43 for G4.
        for (int i = 0; i < 8; ++i)
            s.Add(Bass, b * 4 + i * 0.5, 0.45, chord[0] - 24 + (i % 2 ? 12 : 0), i % 2 ? 0.6f : 1.0f);
    }
    s.Melody(Bell, 0,
             {{79, 1.5}, {83, 0.5}, {86, 1}, {83, 1}, {84, 1.5}, {83, 0.5}, {79, 2}, {76, 1.5}, {79, 0.5},
              {84, 1},   {83, 1},   {81, 3}, {0, 1},  {79, 1.5}, {83, 0.5}, {86, 1}, {88, 1},   {86, 1.5},
              {84, 0.5}, {83, 2},   {84, 1}, {83, 1}, {81, 1},   {78, 1},   {79, 3}, {0, 1}},
             0.75f);
    return s.Render(rate, 0.5f);
}

// Slow and minor: the run is lost.
std::vector<float> GameOver(int rate) {
    Score s(70, 4);
    // The major E4 at the end pulls back to Am4 when the loop starts again; the melody's 68 is its
    // middle note an octave up.
    const std::array<int, 3> bars[4] = {Am4, F4, Dm4, E4};
    for (int b = 0; b < 4; ++b) {
        s.Chord(Pad, b * 4, 4, {bars[b][0], bars[b][1], bars[b][2]}, 0.9f);
        s.Add(Bass, b * 4, 4, bars[b][0] - 24, 0.8f);
    }
    s.Melody(Bell, 0,
             {{76, 2}, {74, 1}, {72, 1}, {72, 2}, {69, 2}, {74, 2}, {72, 1}, {69, 1}, {68, 3}, {0, 1}}, 0.7f);
    return s.Render(rate, 1.0f);
}

// A fanfare: the debt is paid.
std::vector<float> GameClear(int rate) {
    Score s(112, 4);
    const std::array<int, 3> bars[4] = {C4, F4, G4, C4};
    for (int b = 0; b < 4; ++b) {
        const std::array<int, 3> chord = bars[b];
        // The chord is struck on every beat, longer and louder on the first, which gives the
        // fanfare its march-like pulse.
        for (int beat = 0; beat < 4; ++beat)
            s.Chord(Brass, b * 4 + beat, beat == 0 ? 1.0 : 0.5, {chord[0], chord[1], chord[2]},
                    beat == 0 ? 1.0f : 0.6f);
        s.Arpeggio(b, {chord[0] + 12, chord[1] + 12, chord[2] + 12}, 0.5f);
        s.Add(Bass, b * 4, 4, chord[0] - 24);
    }
    s.Melody(Bell, 0,
             {{67, 0.5},
              {72, 0.5},
              {76, 0.5},
              {79, 1.5},
              {76, 0.5},
              {79, 0.5},
              {77, 1},
              {81, 1},
              {84, 2},
              {83, 1},
              {81, 0.5},
              {79, 0.5},
              {74, 2},
              {84, 3},
              {0, 1}},
             0.85f);
    return s.Render(rate, 0.75f);
}

// A coin: a short bell and the note a fourth above it. Each coin of a count-up climbs the scale.
std::vector<float> CoinSound(int index, int rate) {
    // The index isn't checked, so it must be 0 to 7. Index 0 plays notes 83 and 88, index 7 plays
    // 95 and 100.
    static constexpr int kScaleSteps[8] = {0, 2, 4, 5, 7, 9, 11, 12};
    const int base = 83 + kScaleSteps[index];  // from B5 up an octave
    const Synth synth(rate);
    // The second note starts at 0.055 s, just after the first has ended at 0.05 s.
    const std::vector<Note> notes = {Note{0.0, 0.05, Synth::MidiToHz(float(base)), 0.8f, Coin},
                                     Note{0.055, 0.2, Synth::MidiToHz(float(base + 5)), 1.0f, Coin}};
    std::vector<float> samples = synth.Render(Instruments(), notes, 0.0, false);
    Synth::Normalize(samples, 0.5f);
    return samples;
}

}  // namespace

std::vector<std::string> GameSoundNames() {
    std::vector<std::string> names;
    // A new enumerator is listed and registered without a change here, but ComposeGameSound must
    // also be able to compose it: a BGM needs a case, an SFX a step in the coin scale.
    for (const auto& entry : EnumEntries<SFX>()) names.emplace_back(entry.name);
    for (const auto& entry : EnumEntries<BGM>()) names.emplace_back(entry.name);
    return names;
}

std::vector<float> ComposeGameSound(const std::string& name, int sampleRate) {
    // Subtracting Coin_1 turns the enum value into a scale index, which relies on the coin values
    // being consecutive and in rising order.
    if (const auto sfx = ParseEnum<SFX>(name)) return CoinSound(int(*sfx) - int(SFX::Coin_1), sampleRate);
    const auto bgm = ParseEnum<BGM>(name);
    if (!bgm) return {};
    switch (*bgm) {
        case BGM::Intro:
            return Intro(sampleRate);
        case BGM::Main:
            return Main(sampleRate);
        case BGM::GameOver:
            return GameOver(sampleRate);
        case BGM::GameClear:
            return GameClear(sampleRate);
    }
    return {};
}

void AddGameSounds(engine::Audio& audio) {
    // The callback captures its own copy of the name, because the list this loop walks is gone by
    // the time a clip is synthesised.
    for (const std::string& name : GameSoundNames())
        audio.AddClip(name, [name](int sampleRate) { return ComposeGameSound(name, sampleRate); });
}
