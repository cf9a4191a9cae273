#pragma once
#include <cstdint>
#include <vector>

// A small synthesiser for the game's sounds: tones with glides and envelopes, bell and pluck
// voices, and filtered noise for swishes and thuds. Everything is deterministic, so a sound is
// the same on every run and every machine.
namespace SoundSynth {

enum class Wave { Sine, Triangle, Soft };  // Soft: a rounded square, warmer than a sine

struct Tone {
    float start = 0;      // seconds
    float length = 0.3f;  // seconds
    float freq = 440;
    float freqEnd = 0;  // glide target; 0 keeps the pitch
    float amp = 0.5f;
    float attack = 0.005f;
    float decay = 0.15f;  // time constant of the exponential fade
    float release = 0.02f;
    Wave wave = Wave::Sine;
    float vibrato = 0;  // depth in semitones at 5.5 Hz
};

struct Noise {
    float start = 0;
    float length = 0.2f;
    float amp = 0.3f;
    float attack = 0.01f;
    float decay = 0.08f;
    float cutoff = 1200;     // band centre in Hz
    float cutoffEnd = 0;     // sweep target; 0 keeps it
    float resonance = 0.7f;  // 0.5 wide .. 4 narrow
    uint32_t seed = 1;
};

class Buffer {
public:
    Buffer(int sampleRate, float seconds);
    int sampleRate() const { return rate_; }
    float seconds() const { return static_cast<float>(samples_.size()) / rate_; }
    const std::vector<float>& samples() const { return samples_; }

    void Add(const Tone& t);
    void Add(const Noise& n);
    // A struck bell: FM with a decaying index, for chimes and clinks.
    void Bell(float start, float freq, float amp, float decay, float ratio = 3.5f, float index = 2.f);
    // A plucked string: bright attack that mellows as it fades.
    void Pluck(float start, float freq, float amp, float decay);
    // A soft chord pad that swells in and out over `length`.
    void Pad(float start, float length, const std::vector<float>& freqs, float amp);

    // Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);
    // Fades the last `seconds` to silence, so a clip never ends on a click.
    void FadeOut(float seconds);
    // Folds everything past `loopSeconds` back onto the start, so the loop joins without a seam,
    // and cuts the buffer there.
    void FoldLoop(float loopSeconds);
    // 16-bit mono samples.
    std::vector<int16_t> Pcm16() const;

private:
    int Index(float seconds) const;
    int rate_;
    std::vector<float> samples_;
};

// Frequency of a note given in semitones from A4 (440 Hz).
float Note(int semitonesFromA4);

// A mono 16-bit PCM WAV file image of the samples.
std::vector<uint8_t> WavFile(const std::vector<int16_t>& pcm, int sampleRate);

}  // namespace SoundSynth
