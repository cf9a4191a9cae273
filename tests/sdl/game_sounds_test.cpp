/*
 * Synthesizes the game's sounds and measures the samples themselves: length, loudness, how a clip
 * ends and how high it sounds. The combo test estimates pitch with PitchOf, while the others read
 * the samples, the clip registry or the bytes of a WAV file directly.
 */
#include "shell/game_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/engine/audio_clip.h"
#include "platform/engine/world.h"
#include "shell/sound_synth.h"

namespace {

// The strongest period between `minHz` and `maxHz` by autocorrelation, as a frequency.
float PitchOf(const std::vector<int16_t>& s, int rate, float from, float to, float minHz, float maxHz) {
    // Times become sample indexes and frequencies become lags, the highest frequency giving the
    // shortest lag. At 22050 samples a second, 400 to 1000 Hz means lags 55 down to 22, and a best
    // lag of 44 reads as about 501 Hz. The window must lie within the samples.
    size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
    int minLag = static_cast<int>(rate / maxHz), maxLag = static_cast<int>(rate / minHz);
    double best = -1;
    int bestLag = minLag;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double sum = 0;
        // Products are summed as double because a long window of 16-bit samples would overflow an
        // int.
        for (size_t i = a; i + lag < b; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
        // The strict comparison keeps the shortest lag on a tie; silence, with sums of 0,
        // therefore yields the shortest lag.
        if (sum > best) best = sum, bestLag = lag;
    }
    return static_cast<float>(rate) / bestLag;
}

TEST(GameSounds, EveryClipIsMadeAtItsLengthWithoutClippingOrAClickAtTheEnd) {
    ASSERT_FALSE(GameSounds::Clips().empty());
    for (const auto& clip : GameSounds::Clips()) {
        SCOPED_TRACE(clip.name);
        auto pcm = GameSounds::Synthesize(clip.name);
        ASSERT_TRUE(pcm.has_value());
        EXPECT_NEAR(static_cast<float>(pcm->samples.size()) / pcm->sampleRate, clip.length,
                    2.f / pcm->sampleRate);
        int peak = 0;
        for (int16_t v : pcm->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_GT(peak, 32767 * 0.3);   // audible
        EXPECT_LT(peak, 32767 * 0.85);  // headroom: no clipping when several play at once
        if (clip.music) {
            // A loop joins its end to its start without a jump.
            EXPECT_LT(std::abs(pcm->samples.front() - pcm->samples.back()), 32767 * 0.05);
        } else {
            // A one-shot sound must end on exact silence, as a jump from any other value would
            // click.
            EXPECT_EQ(pcm->samples.back(), 0);
        }
    }
    EXPECT_FALSE(GameSounds::Synthesize("noSuchSound").has_value());
}

TEST(GameSounds, ComboStepsRiseInPitch) {
    float last = 0;
    for (int k = 1; k <= 5; ++k) {
        auto pcm = GameSounds::Synthesize("combo_" + std::to_string(k));
        ASSERT_TRUE(pcm.has_value());
        // The window leaves out the first 0.12 s of the clip. Each step must then be over 5%
        // higher than the last, a little less than a semitone.
        float pitch = PitchOf(pcm->samples, pcm->sampleRate, 0.12f, 0.3f, 400, 1000);
        EXPECT_GT(pitch, last * 1.05f) << "combo_" << k;
        last = pitch;
    }
}

TEST(GameSounds, RegisteringMakesTheClipsKnownToTheWorldWithTheirLengths) {
    Engine::World world;
    EXPECT_EQ(Engine::AudioClip::Find("wrongCard"), nullptr);
    GameSounds::RegisterAll();
    const Engine::AudioClip* thud = Engine::AudioClip::Find("wrongCard");
    ASSERT_NE(thud, nullptr);
    EXPECT_FLOAT_EQ(thud->length, GameSounds::Find("wrongCard")->length);
    EXPECT_EQ(Engine::AudioClip::All().size(), GameSounds::Clips().size());
}

TEST(GameSounds, WavFileHeaderDescribesTheSamples) {
    std::vector<int16_t> pcm = {0, 1000, -1000, 32767};
    std::vector<uint8_t> wav = SoundSynth::WavFile(pcm, 22050);
    // A 44-byte header, then four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8u);
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, &wav[at], 4);
        return v;
    };
    auto u16 = [&](size_t at) {
        uint16_t v;
        std::memcpy(&v, &wav[at], 2);
        return v;
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 52 - 8 = 44.
    EXPECT_EQ(u32(4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8u);
    // The second sample starts at byte 44 + 2 = 46.
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 1000);
}

}  // namespace
