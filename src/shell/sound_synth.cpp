/*
 * Renders sounds by adding voices into one float buffer, then turns it into 16-bit samples and a
 * WAV image. Each voice converts its times to sample indices, clips them to the buffer and sums
 * onto what is there, so voices overlap freely and levels may pass 1. Finishing steps therefore
 * come after all voices: FoldLoop for loops or FadeOut for one-shots, with Normalize after
 * FoldLoop because folding adds samples together, and Pcm16 last.
 */
#include "shell/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace SoundSynth {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Product of a linear attack, an exponential decay that starts once the attack ends, and a linear
// release up to the end. With attack 0.005, decay 0.15 and length 0.3, t = 0.155 gives 1 * exp(-1)
// * 1, about 0.37. A stage of zero length counts as 1.
float Envelope(float t, float length, float attack, float decay, float release) {
    if (t < 0 || t >= length) return 0;
    float a = attack > 0 ? std::min(1.f, t / attack) : 1.f;
    float d = decay > 0 ? std::exp(-std::max(0.f, t - attack) / decay) : 1.f;
    float r = release > 0 ? std::min(1.f, (length - t) / release) : 1.f;
    return a * d * r;
}

float Oscillator(Wave w, float phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Triangle: {
            // x is the fraction of a turn: 0 gives 1, a half gives -1, so this wave starts at its
            // peak.
            float x = std::fmod(phase / kTwoPi, 1.f);
            return 4.f * std::fabs(x - 0.5f) - 1.f;
        }
        case Wave::Soft:
            return std::tanh(2.5f * std::sin(phase)) * 0.8f;
    }
    return 0;
}

// A 32-bit xorshift: the same noise everywhere.
struct Rng {
    uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits over 2^23, less 1, span -1 up to just below 1.
        return (s & 0xFFFFFF) / static_cast<float>(0x800000) - 1.f;
    }
};

// Lowest byte first, as WAV requires: 0x1234 in two bytes goes out as 34, 12.
void PutLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

}  // namespace

float Note(int semitonesFromA4) {
    return 440.f * std::pow(2.f, semitonesFromA4 / 12.f);
}

// At least one sample is allocated, so a zero or negative length still gives a buffer.
Buffer::Buffer(int sampleRate, float seconds)
    : rate_(sampleRate), samples_(static_cast<size_t>(std::max(1.f, seconds * sampleRate)), 0.f) {}

int Buffer::Index(float seconds) const {
    return static_cast<int>(std::lround(seconds * rate_));
}

void Buffer::Add(const Tone& t) {
    int i0 = std::max(0, Index(t.start));
    int i1 = std::min(static_cast<int>(samples_.size()), Index(t.start + t.length));
    float phase = 0;
    for (int i = i0; i < i1; ++i) {
        float tt = static_cast<float>(i - i0) / rate_;
        float k = tt / t.length;
        // The glide is geometric, even in pitch: from 440 to 880 Hz the halfway point is about 622
        // Hz, not 660.
        float f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, k) : t.freq;
        if (t.vibrato > 0) f *= std::pow(2.f, t.vibrato / 12.f * std::sin(kTwoPi * 5.5f * tt));
        // Phase is accumulated step by step, because computing it as frequency times time would
        // make it jump while the pitch moves.
        phase += kTwoPi * f / rate_;
        if (phase > kTwoPi) phase -= kTwoPi;
        samples_[i] +=
            t.amp * Envelope(tt, t.length, t.attack, t.decay, t.release) * Oscillator(t.wave, phase);
    }
}

void Buffer::Add(const Noise& n) {
    int i0 = std::max(0, Index(n.start));
    int i1 = std::min(static_cast<int>(samples_.size()), Index(n.start + n.length));
    // The + 1 gives seed 0 a non-zero state; xorshift never leaves zero.
    Rng rng{n.seed * 2654435761u + 1};
    // A state-variable band-pass, swept from cutoff to cutoffEnd.
    float low = 0, band = 0;
    float damp = 1.f / std::max(0.1f, n.resonance);
    for (int i = i0; i < i1; ++i) {
        float tt = static_cast<float>(i - i0) / rate_;
        float k = tt / n.length;
        float fc = n.cutoffEnd > 0 ? n.cutoff * std::pow(n.cutoffEnd / n.cutoff, k) : n.cutoff;
        // Capping the centre at a fifth of the sample rate (8820 Hz at 44100) holds this
        // coefficient to about 1.18.
        float f = 2.f * std::sin(3.14159265f * std::min(fc, rate_ * 0.2f) / rate_);
        float in = rng.Next();
        float high = in - low - damp * band;
        band += f * high;
        low += f * band;
        samples_[i] += n.amp * Envelope(tt, n.length, n.attack, n.decay, 0.01f) * band;
    }
}

void Buffer::Bell(float start, float freq, float amp, float decay, float ratio, float index) {
    int i0 = std::max(0, Index(start));
    // After six decay times the level is exp(-6), about 0.25%, so stopping there is barely
    // audible.
    int i1 = std::min(static_cast<int>(samples_.size()), Index(start + decay * 6.f));
    for (int i = i0; i < i1; ++i) {
        float t = static_cast<float>(i - i0) / rate_;
        float env = std::exp(-t / decay) * std::min(1.f, t / 0.002f);
        // The modulation fades faster than the note, so the clang settles into a plain sine.
        float mod = index * std::exp(-t / (decay * 0.4f)) * std::sin(kTwoPi * freq * ratio * t);
        samples_[i] += amp * env * std::sin(kTwoPi * freq * t + mod);
    }
}

void Buffer::Pluck(float start, float freq, float amp, float decay) {
    int i0 = std::max(0, Index(start));
    int i1 = std::min(static_cast<int>(samples_.size()), Index(start + decay * 6.f));
    for (int i = i0; i < i1; ++i) {
        float t = static_cast<float>(i - i0) / rate_;
        float env = std::exp(-t / decay) * std::min(1.f, t / 0.004f);
        // Multiplied by env as well, the overtones die five times as fast as the fundamental.
        float bright = std::exp(-t / (decay * 0.25f));
        float s = std::sin(kTwoPi * freq * t) + 0.35f * bright * std::sin(kTwoPi * 2 * freq * t) +
                  0.15f * bright * std::sin(kTwoPi * 3 * freq * t);
        samples_[i] += amp * env * s;
    }
}

void Buffer::Pad(float start, float length, const std::vector<float>& freqs, float amp) {
    int i0 = std::max(0, Index(start));
    int i1 = std::min(static_cast<int>(samples_.size()), Index(start + length));
    for (float f : freqs) {
        // Two copies 0.3% either side beat slowly against each other: 440 Hz becomes 438.68 and
        // 441.32, about 2.6 beats a second. Each is added at half amplitude.
        for (float detune : {0.997f, 1.003f}) {
            float phase = 0, ff = f * detune;
            for (int i = i0; i < i1; ++i) {
                float t = static_cast<float>(i - i0) / rate_;
                float swell = std::sin(3.14159265f * std::clamp(t / length, 0.f, 1.f));
                phase += kTwoPi * ff / rate_;
                if (phase > kTwoPi) phase -= kTwoPi;
                samples_[i] += amp * 0.5f * swell * swell * (std::sin(phase) + 0.12f * std::sin(2 * phase));
            }
        }
    }
}

void Buffer::Normalize(float peak) {
    float m = 0;
    for (float s : samples_) m = std::max(m, std::fabs(s));
    // A silent buffer stays as it is; dividing by its peak would be a division by zero.
    if (m <= 0) return;
    float k = peak / m;
    for (float& s : samples_) s *= k;
}

void Buffer::FadeOut(float seconds) {
    size_t n = std::min(samples_.size(), static_cast<size_t>(std::max(1, Index(seconds))));
    size_t start = samples_.size() - n;
    // The i + 1 makes the final factor exactly 0: four samples get 0.75, 0.5, 0.25, 0.
    for (size_t i = 0; i < n; ++i) samples_[start + i] *= 1.f - static_cast<float>(i + 1) / n;
}

void Buffer::FoldLoop(float loopSeconds) {
    size_t n = static_cast<size_t>(Index(loopSeconds));
    // A loop of zero length, or one not shorter than the buffer, changes nothing. A negative
    // length wraps to a huge size_t and ends here too.
    if (n == 0 || n >= samples_.size()) return;
    // The modulo lets a tail longer than the loop wrap repeatedly: with n = 4, sample 9 lands on
    // 1.
    for (size_t i = n; i < samples_.size(); ++i) samples_[i % n] += samples_[i];
    samples_.resize(n);
}

std::vector<int16_t> Buffer::Pcm16() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Without the clamp, a sum beyond full scale would not fit in 16 bits.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples_[i], -1.f, 1.f) * 32767.f));
    }
    return out;
}

std::vector<uint8_t> WavFile(const std::vector<int16_t>& pcm, int sampleRate) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    out.reserve(44 + dataBytes);
    for (char c : std::string_view("RIFF")) out.push_back(static_cast<uint8_t>(c));
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: 100 samples give 36 +
    // 200 = 236.
    PutLe(out, 36 + dataBytes, 4);
    for (char c : std::string_view("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, static_cast<uint32_t>(sampleRate), 4);
    // Bytes per second, then bytes per frame and bits per sample; all three must agree with mono
    // 16-bit data.
    PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    for (char c : std::string_view("data")) out.push_back(static_cast<uint8_t>(c));
    PutLe(out, dataBytes, 4);
    for (int16_t s : pcm) PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

}  // namespace SoundSynth
