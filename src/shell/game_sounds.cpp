/*
 * Holds a table of sound recipes and renders them to samples on request. MakeRecipes pairs a
 * clip's name and length with a function that draws it into a buffer, and the table is built once,
 * on first use. Clips, Find and RegisterAll read only the names, lengths and music flags, so they
 * cost no synthesis. Synthesize looks a recipe up, runs it and finishes the buffer, and
 * ClipLibrary wraps the result as a WAV image for a sound backend.
 */
#include "shell/game_sounds.h"

#include <array>
#include <functional>

#include "platform/engine/audio_clip.h"
#include "shell/sound_synth.h"

namespace GameSounds {

namespace {

using SoundSynth::Buffer;
using SoundSynth::Noise;
using SoundSynth::Note;
using SoundSynth::Tone;
using SoundSynth::Wave;

// Effects and music differ in rate: at 22050 a music loop needs half the samples it would at the
// effect rate, which matters for clips of 24 seconds and more.
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// Notes as semitones from A4.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2;
// Twelve steps make an octave, so A5 is 12 and adding 12 to a note raises it by one octave.
constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22, C7 = 27;
constexpr std::array<int, 5> kComboSteps = {C5, D5, E5, G5, A5};

// Drawing is deferred: make runs only when Synthesize asks for the clip. Its peak goes to
// Normalize at the end, so amplitudes inside a recipe matter relative to one another. A tail above
// zero also selects the loop ending instead of the fade-out.
struct Recipe {
    ClipInfo info;
    float peak;
    std::function<void(Buffer&)> make;
    float tail = 0;  // music: extra seconds rendered and folded back onto the start
};

// The two shaping times are fractions of the length, so a short swish keeps the proportions of a
// long one: at 0.26 seconds they are about 0.047 and 0.117.
void Swish(Buffer& b, float start, float length, float from, float to, float amp, uint32_t seed) {
    b.Add(Noise{start, length, amp, length * 0.18f, length * 0.45f, from, to, 1.1f, seed});
}

void Click(Buffer& b, float start, float amp, float cutoff, uint32_t seed) {
    b.Add(Noise{start, 0.02f, amp, 0.0005f, 0.005f, cutoff, 0, 1.5f, seed});
}

// Bells start one step apart and ring over each other; three notes at a step of 0.1 start at 0,
// 0.1 and 0.2 seconds. The clip must be long enough for the last one to ring out.
void Sparkle(Buffer& b, float start, const std::vector<int>& notes, float step, float amp) {
    for (size_t i = 0; i < notes.size(); ++i)
        b.Bell(start + step * i, Note(notes[i]), amp, 0.22f, 3.5f, 1.2f);
}

// Chord tones for the music loops, with their bass root.
struct Chord {
    int bass;
    std::vector<int> tones;
};

// Lays out pad, bass and a running arpeggio chord by chord, then the melody over the whole loop.
// The clip's length must equal chords times bars times four beats: the level theme has 4 chords of
// 2 bars at 0.75 seconds a beat, which gives 24 seconds, the same as its 32 beats.
void MusicLoop(Buffer& b, float beat, const std::vector<Chord>& chords, int barsPerChord, float arpStep,
               const std::vector<int>& melody) {
    const float bar = beat * 4, chordLen = bar * barsPerChord;
    for (size_t c = 0; c < chords.size(); ++c) {
        float t0 = chordLen * c;
        std::vector<float> pad;
        for (int n : chords[c].tones) pad.push_back(Note(n));
        // Starting 0.3 seconds early and lasting 0.6 longer makes neighbouring pads overlap by 0.6
        // seconds, so the harmony has no gap at a chord change.
        b.Pad(t0 - 0.3f, chordLen + 0.6f, pad, 0.045f);
        // The bass sounds every two beats, twice in a bar.
        for (int k = 0; k < barsPerChord * 2; ++k)
            b.Pluck(t0 + k * beat * 2, Note(chords[c].bass), 0.22f, 0.7f);
        const auto& tones = chords[c].tones;
        // Adding a half rounds to the nearest step, so a quotient that lands just under a whole
        // number does not lose the last note. The level theme gets 6 / 0.375 = 16 steps for a
        // chord.
        int steps = static_cast<int>(chordLen / arpStep + 0.5f);
        for (int s = 0; s < steps; ++s) {
            // Walks up the chord and back without repeating either end. Four tones give a cycle of
            // six, with indexes 0, 1, 2, 3, 2, 1: at step 4, up is 4 and idx is 6 - 4 = 2. A chord
            // needs at least two tones, since with one the divisor would be zero.
            size_t up = static_cast<size_t>(s) % (tones.size() * 2 - 2);
            size_t idx = up < tones.size() ? up : tones.size() * 2 - 2 - up;
            b.Pluck(t0 + s * arpStep, Note(tones[idx] + 12), s % 2 == 0 ? 0.09f : 0.06f, 0.35f);
        }
    }
    // A melody entry takes two beats, so the map theme's 16 entries fill its 32 beats. As 0 marks
    // a rest, A4, whose value is also 0, cannot be used in a melody.
    for (size_t m = 0; m < melody.size(); ++m) {
        if (melody[m] == 0) continue;  // a rest
        b.Bell(beat * 2 * m, Note(melody[m]), 0.07f, 0.6f, 1.0f, 0.8f);
    }
}

// The names here are the lookup keys for Find and Synthesize, so they must stay unique and match
// what callers ask for. The noise bursts in the table all carry different seeds; a new one should
// take an unused number.
std::vector<Recipe> MakeRecipes() {
    std::vector<Recipe> r;
    // Effects leave tail at zero and the music flag false, which gives them the higher sample rate
    // and the fade-out in Synthesize.
    auto fx = [&r](std::string name, float length, float peak, std::function<void(Buffer&)> make) {
        r.push_back({{std::move(name), length, false}, peak, std::move(make)});
    };
    fx("swap_1", 0.3f, 0.6f, [](Buffer& b) {
        Swish(b, 0, 0.26f, 700, 3800, 0.9f, 1);
        Click(b, 0, 0.25f, 5000, 2);
    });
    fx("swap_2", 0.28f, 0.6f, [](Buffer& b) {
        Swish(b, 0, 0.24f, 900, 3000, 0.9f, 3);
        Click(b, 0.005f, 0.25f, 4500, 4);
    });
    for (int k = 1; k <= 5; ++k) {
        // The loop variable is captured by value, because the recipe runs long after this loop has
        // ended. The loop may not go past the five entries of kComboSteps: combo_1 plays C5 and
        // combo_5 plays A5.
        fx("combo_" + std::to_string(k), 0.6f, 0.7f, [k](Buffer& b) {
            Swish(b, 0, 0.18f, 2600, 900, 0.6f, 10 + k);
            float f = Note(kComboSteps[k - 1]);
            b.Pluck(0.03f, f, 0.5f, 0.2f);
            // The bell doubles the pluck's frequency, so it sounds an octave above it at the same
            // moment.
            b.Bell(0.03f, f * 2, 0.12f, 0.14f, 1.f, 0.4f);
        });
    }
    fx("wrongCard", 0.3f, 0.75f, [](Buffer& b) {
        b.Add(Tone{0, 0.28f, 110, 55, 0.9f, 0.002f, 0.09f, 0.02f, Wave::Soft});
        b.Add(Noise{0, 0.06f, 0.5f, 0.001f, 0.02f, 300, 0, 0.6f, 20});
    });
    fx("coin", 0.7f, 0.6f, [](Buffer& b) {
        b.Bell(0, 1760, 0.5f, 0.12f, 2.76f, 1.2f);
        b.Bell(0.07f, 2349, 0.45f, 0.16f, 2.76f, 1.2f);
    });
    fx("coinIn", 0.5f, 0.5f, [](Buffer& b) { b.Bell(0, 2093, 0.5f, 0.09f, 2.76f, 1.f); });
    const std::array<int, 3> starNotes = {C6, E6, G6};
    for (int k = 1; k <= 3; ++k) {
        // The note itself is copied into the recipe, since starNotes is gone once this function
        // returns.
        fx("star_" + std::to_string(k), 1.6f, 0.6f, [n = starNotes[k - 1]](Buffer& b) {
            b.Bell(0, Note(n), 0.5f, 0.35f, 3.5f, 1.5f);
            b.Bell(0, Note(n + 12), 0.12f, 0.2f, 1.f, 0.3f);
        });
    }
    fx("starShining", 1.8f, 0.45f, [](Buffer& b) {
        // A5 + 12 is 24, which falls between G6 at 22 and C7 at 27. The eighth bell starts at 0.56
        // seconds, leaving more than a second to ring.
        Sparkle(b, 0, {C6, E6, G6, A5 + 12, C7, G6, E6, C7}, 0.08f, 0.25f);
    });
    fx("starsAchieved", 1.6f, 0.55f, [](Buffer& b) { Sparkle(b, 0, {E6, G6, C7}, 0.1f, 0.4f); });
    for (int k = 1; k <= 3; ++k) {
        fx("deal_" + std::to_string(k), 0.14f, 0.35f, [k](Buffer& b) {
            b.Add(Noise{0, 0.09f, 0.5f, 0.005f, 0.03f, 2200.f + 300.f * k, 1200, 0.8f,
                        static_cast<uint32_t>(30 + k)});
            Click(b, 0.0f, 0.3f, 4000, 40 + k);
        });
    }
    fx("turnCard", 0.16f, 0.45f, [](Buffer& b) {
        b.Add(Noise{0, 0.12f, 0.6f, 0.002f, 0.03f, 3500, 1500, 1.5f, 50});
    });
    fx("levelStart", 1.2f, 0.55f, [](Buffer& b) {
        for (int i = 0; i < 4; ++i)
            b.Pluck(0.09f * i, Note(std::array<int, 4>{C4, E4, G4, C5}[i]), 0.4f, 0.35f);
    });
    fx("levelComplete", 2.2f, 0.7f, [](Buffer& b) {
        for (int i = 0; i < 3; ++i) b.Pluck(0.12f * i, Note(std::array<int, 3>{C5, E5, G5}[i]), 0.4f, 0.3f);
        // The held chord enters at 0.3 seconds, just after the third pluck at 0.24, and ends at
        // 2.0, inside the 2.2 second clip.
        b.Pad(0.3f, 1.7f, {Note(C5), Note(E5), Note(G5), Note(C6)}, 0.1f);
        b.Bell(0.36f, Note(C6), 0.3f, 0.4f, 3.5f, 1.2f);
        b.Bell(0.44f, Note(E6), 0.25f, 0.4f, 3.5f, 1.2f);
        b.Bell(0.52f, Note(G6), 0.2f, 0.5f, 3.5f, 1.2f);
    });
    fx("levelLost", 1.7f, 0.5f, [](Buffer& b) {
        b.Add(Tone{0, 0.36f, Note(G4), 0, 0.4f, 0.01f, 0.3f, 0.05f, Wave::Soft});
        // G4 - 4 is -6, an E flat, so the three tones fall through a C minor chord. The first two
        // last 0.36 seconds but are 0.3 apart, which overlaps them slightly.
        b.Add(Tone{0.3f, 0.36f, Note(G4 - 4), 0, 0.4f, 0.01f, 0.3f, 0.05f, Wave::Soft});
        b.Add(Tone{0.6f, 1.0f, Note(C4), 0, 0.4f, 0.01f, 0.5f, 0.2f, Wave::Soft, 0.15f});
    });
    fx("comboBreak", 0.45f, 0.5f, [](Buffer& b) {
        b.Add(Tone{0, 0.4f, 392, 196, 0.6f, 0.01f, 0.2f, 0.05f, Wave::Soft});
    });
    fx("hint", 0.8f, 0.35f, [](Buffer& b) {
        b.Bell(0, Note(E6), 0.3f, 0.15f, 1.f, 0.5f);
        b.Bell(0.12f, Note(B5), 0.3f, 0.2f, 1.f, 0.5f);
    });
    fx("cardMissed", 0.3f, 0.4f, [](Buffer& b) {
        b.Add(Tone{0, 0.25f, 330, 262, 0.5f, 0.005f, 0.1f, 0.03f});
    });
    fx("popupIn", 0.45f, 0.5f, [](Buffer& b) {
        b.Add(Noise{0, 0.25f, 0.6f, 0.12f, 0.2f, 500, 3000, 1.f, 60});
        b.Pluck(0.18f, Note(G5), 0.3f, 0.12f);
    });
    fx("popupOut", 0.3f, 0.45f, [](Buffer& b) {
        b.Add(Noise{0, 0.22f, 0.6f, 0.05f, 0.12f, 3000, 500, 1.f, 61});
    });
    fx("freeze1", 0.9f, 0.55f, [](Buffer& b) {
        b.Add(Noise{0, 0.35f, 0.5f, 0.002f, 0.12f, 6000, 9000, 2.f, 70});
        for (int i = 0; i < 3; ++i)
            b.Bell(0.01f * i, std::array<float, 3>{2637, 3520, 4186}[i], 0.2f, 0.2f, 2.76f, 0.8f);
    });
    fx("freeze2", 1.0f, 0.6f, [](Buffer& b) {
        for (int i = 0; i < 4; ++i) {
            // The gaps widen from 0.05 to 0.06 to 0.07 seconds, so the cracks do not fall into an
            // even beat.
            float t = std::array<float, 4>{0, 0.05f, 0.11f, 0.18f}[i];
            b.Add(Noise{t, 0.1f, 0.6f, 0.001f, 0.03f, 5000, 0, 1.2f, static_cast<uint32_t>(80 + i)});
            b.Bell(t, 3000.f + 500.f * i, 0.15f, 0.15f, 2.76f, 1.f);
        }
    });
    fx("joker", 1.2f, 0.6f, [](Buffer& b) {
        Sparkle(b, 0, {C6, E6, G6, C7, E6 + 12}, 0.06f, 0.3f);
        b.Add(Noise{0, 0.6f, 0.15f, 0.2f, 0.3f, 7000, 0, 1.5f, 90});
    });
    fx("bomb", 1.2f, 0.8f, [](Buffer& b) {
        b.Add(Noise{0, 1.1f, 1.f, 0.005f, 0.35f, 900, 120, 0.6f, 100});
        b.Add(Tone{0, 0.8f, 90, 35, 0.9f, 0.002f, 0.25f, 0.1f});
    });
    fx("lock", 0.4f, 0.55f, [](Buffer& b) {
        b.Add(Noise{0, 0.08f, 0.7f, 0.001f, 0.025f, 1800, 0, 1.5f, 110});
        b.Bell(0, 620, 0.4f, 0.08f, 1.41f, 1.5f);
        b.Add(Noise{0.09f, 0.06f, 0.5f, 0.001f, 0.02f, 1400, 0, 1.5f, 111});
    });
    fx("key", 0.6f, 0.5f, [](Buffer& b) {
        b.Bell(0, 2637, 0.3f, 0.1f, 2.76f, 1.f);
        b.Bell(0.06f, 3136, 0.3f, 0.1f, 2.76f, 1.f);
        b.Bell(0.12f, 2794, 0.3f, 0.12f, 2.76f, 1.f);
    });
    fx("undo", 0.32f, 0.5f, [](Buffer& b) {
        Swish(b, 0, 0.24f, 3000, 700, 0.6f, 120);
        b.Add(Tone{0.02f, 0.2f, 880, 523, 0.2f, 0.005f, 0.08f, 0.02f});
    });
    fx("button", 0.07f, 0.4f, [](Buffer& b) {
        Click(b, 0, 0.5f, 2500, 130);
        b.Add(Tone{0, 0.05f, 1200, 0, 0.2f, 0.001f, 0.015f, 0.005f});
    });
    fx("switch", 0.08f, 0.35f, [](Buffer& b) {
        Click(b, 0, 0.5f, 3200, 131);
        b.Add(Tone{0, 0.06f, 1600, 0, 0.15f, 0.001f, 0.012f, 0.005f});
    });
    fx("shield", 0.9f, 0.5f, [](Buffer& b) {
        b.Bell(0, 784, 0.4f, 0.3f, 1.f, 2.f);
        b.Add(Noise{0, 0.5f, 0.15f, 0.05f, 0.2f, 6000, 0, 1.5f, 140});
    });
    fx("shieldStart", 0.9f, 0.5f, [](Buffer& b) {
        b.Add(Tone{0, 0.4f, 392, 784, 0.3f, 0.05f, 0.3f, 0.05f});
        // The bell enters before the tone ends at 0.4 seconds, an octave above the tone's 784.
        b.Bell(0.3f, 1568, 0.3f, 0.3f, 3.5f, 1.f);
    });
    fx("claim", 1.1f, 0.6f, [](Buffer& b) {
        for (int i = 0; i < 4; ++i)
            b.Pluck(0.07f * i, Note(std::array<int, 4>{C5, E5, G5, C6}[i]), 0.35f, 0.25f);
        // The sparkle waits for the last pluck at 0.21 seconds, then plays above the run.
        Sparkle(b, 0.3f, {C7, G6, C7}, 0.07f, 0.2f);
    });
    fx("questMapStars", 1.8f, 0.45f, [](Buffer& b) { Sparkle(b, 0, {G6, C7, E6, G6, C7}, 0.09f, 0.25f); });
    fx("questMapFairyInOut", 1.0f, 0.45f, [](Buffer& b) {
        Sparkle(b, 0, {C7, A5 + 12, G6, E6, C6}, 0.06f, 0.2f);
        b.Add(Noise{0, 0.5f, 0.2f, 0.1f, 0.2f, 2000, 7000, 1.f, 150});
    });
    // Closing and opening are a pair: the same swish with its two frequencies exchanged.
    fx("loadingClose", 0.5f, 0.5f, [](Buffer& b) { Swish(b, 0, 0.45f, 4000, 500, 0.8f, 160); });
    fx("loadingOpen", 0.5f, 0.5f, [](Buffer& b) { Swish(b, 0, 0.45f, 500, 4000, 0.8f, 161); });

    // The level theme: calm, minor-leaning, 80 beats a minute, eight bars.
    const float levelBeat = 60.f / 80.f;
    // The length excludes the 3 second tail. That tail gives notes struck near the end room to
    // ring, and folding it onto the start carries them across the loop point.
    r.push_back({{"mainThemeGame", levelBeat * 32, true},
                 0.5f,
                 [levelBeat](Buffer& b) {
                     MusicLoop(b, levelBeat,
                               {{A4 - 24, {A4 - 12, C4, E4, G4}},
                                {F4 - 24, {F4 - 12, A4 - 12, C4, E4}},
                                {C4 - 12, {C4, E4, G4, D5}},
                                {G4 - 24, {G4 - 12, B4 - 12, D4, E4}}},
                               2, levelBeat / 2, {});
                 },
                 3.f});
    // The map theme: brighter, slower, with a bell melody.
    const float mapBeat = 60.f / 72.f;
    // Here the arpeggio moves once a beat, half as often for its tempo as in the level theme,
    // giving 8 steps for a chord.
    r.push_back({{"mainThemeQeustMap", mapBeat * 32, true},
                 0.5f,
                 [mapBeat](Buffer& b) {
                     MusicLoop(b, mapBeat,
                               {{C4 - 12, {C4, E4, G4, B4}},
                                {E4 - 24, {E4 - 12, G4 - 12, B4 - 12, D4}},
                                {F4 - 24, {F4 - 12, A4 - 12, C4, E4}},
                                {G4 - 24, {G4 - 12, C4, D4, E4}}},
                               2, mapBeat, {E5, G5, 0, E5, D5, 0, C5, 0, B4, D5, 0, G4, C5, 0, D5, 0});
                 },
                 3.f});
    return r;
}

// The table is never changed after it is built, so pointers into it from FindRecipe and Find stay
// valid until static destruction.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = MakeRecipes();
    return recipes;
}

// The first match wins, and an unknown name gives null, which callers must check.
const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (r.info.name == name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<ClipInfo>& Clips() {
    static const std::vector<ClipInfo> clips = [] {
        std::vector<ClipInfo> out;
        for (const Recipe& r : Recipes()) out.push_back(r.info);
        return out;
    }();
    return clips;
}

// The pointer leads into the recipe table, not into the separate copies that Clips returns.
const ClipInfo* Find(std::string_view name) {
    const Recipe* r = FindRecipe(name);
    return r ? &r->info : nullptr;
}

// Registers the length without the tail, which is also the length of the finished loop.
void RegisterAll() {
    for (const ClipInfo& c : Clips()) Engine::AudioClip::Register(c.name, c.length);
}

// Renders afresh on every call; nothing is cached here, so a caller that plays a clip often should
// keep the result.
std::optional<Pcm> Synthesize(std::string_view name) {
    const Recipe* r = FindRecipe(name);
    if (!r) return std::nullopt;
    int rate = r->info.music ? kMusicRate : kEffectRate;
    // The buffer includes the tail: the level theme is drawn into 27 seconds and then folded to
    // 24.
    Buffer b(rate, r->info.length + r->tail);
    r->make(b);
    if (r->tail > 0)
        b.FoldLoop(r->info.length);
    else
        b.FadeOut(0.02f);
    // This comes after folding or fading because both change the samples whose peak is being set.
    b.Normalize(r->peak);
    return Pcm{b.Pcm16(), rate};
}

std::vector<Engine::SoundClipInfo> ClipLibrary::Clips() const {
    std::vector<Engine::SoundClipInfo> out;
    // The namespace is spelled out because a plain Clips here would name this member function and
    // call itself.
    for (const ClipInfo& c : GameSounds::Clips()) out.push_back({c.name, c.music});
    return out;
}

std::vector<std::uint8_t> ClipLibrary::ClipFile(std::string_view name) const {
    auto pcm = Synthesize(name);
    // An unknown name yields an empty vector, not a WAV file without samples.
    return pcm ? SoundSynth::WavFile(pcm->samples, pcm->sampleRate) : std::vector<std::uint8_t>{};
}

}  // namespace GameSounds
