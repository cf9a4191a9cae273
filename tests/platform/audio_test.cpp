/*
 * Checks mixer volumes and the behaviour of audio sources without real sound output. The mixer
 * tests work on a standalone mixer, while the source tests go through the shared AudioSystem and
 * read what its null backend recorded. Playing and stopping leave records in order, and a voice's
 * current gain combines source volume, mute and the gain of its mixer group. Clips are registered
 * as just a name and a length, which is enough to tell when a voice ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_mixer.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/null_audio_backend.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"

using namespace Engine;
using Record = NullAudioBackend::Record;

namespace {

// Groups form a tree: Cards sits under Sounds, so a parameter exposed on Sounds changes it too,
// while Music must stay at 1. Duplicate names and unknown parents or groups are refused with
// false.
TEST(AudioMixerTest, ExposedVolumesAreSetAndReadInDecibels) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("Music"));
    ASSERT_TRUE(mixer.AddGroup("Sounds"));
    ASSERT_TRUE(mixer.AddGroup("Cards", "Sounds"));
    EXPECT_FALSE(mixer.AddGroup("Music"));
    EXPECT_FALSE(mixer.AddGroup("Voices", "Nowhere"));
    ASSERT_TRUE(mixer.ExposeParameter("musicVolume", "Music"));
    ASSERT_TRUE(mixer.ExposeParameter("soundsVolume", "Sounds"));
    EXPECT_FALSE(mixer.ExposeParameter("musicVolume", "Sounds"));
    EXPECT_FALSE(mixer.ExposeParameter("masterVolume", "Nowhere"));

    // Gain is 10 to the power of dB / 20, so -6 dB gives about 0.501 and the upper limit of 20 dB
    // gives 10. Values outside -80 to 20 are clamped when set, so reading returns the limit and
    // not the number passed in.
    const struct {
        float set, read, cardsGain;
    } cases[] = {
        {0, 0, 1},
        {-80, -80, 0},  // muted
        {-6, -6, std::pow(10.f, -6.f / 20.f)},
        {-200, -80, 0},  // clamped to silence
        {30, 20, 10},    // clamped to the top
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(mixer.SetFloat("soundsVolume", c.set));
        // No case reads back 1, so a GetFloat that reported success without writing would be
        // caught.
        float dB = 1;
        ASSERT_TRUE(mixer.GetFloat("soundsVolume", dB));
        EXPECT_FLOAT_EQ(dB, c.read);
        EXPECT_NEAR(mixer.GroupGain("Cards"), c.cardsGain, 1e-4f) << c.set;  // through its parent
        EXPECT_FLOAT_EQ(mixer.GroupGain("Music"), 1);
    }
    float untouched = 42;
    // The name lacks an "s" on purpose. An unknown parameter fails in both directions and leaves
    // the caller's variable as it was.
    EXPECT_FALSE(mixer.SetFloat("soundVolume", 0));
    EXPECT_FALSE(mixer.GetFloat("soundVolume", untouched));
    EXPECT_FLOAT_EQ(untouched, 42);
    // The last case left the group at a gain of 10, so reading 1 afterwards proves that the
    // override is gone.
    EXPECT_TRUE(mixer.ClearFloat("soundsVolume"));
    EXPECT_FLOAT_EQ(mixer.GroupGain("Cards"), 1);
    EXPECT_FLOAT_EQ(mixer.GroupGain("unknown"), 1);  // plays through Master
}

// The source is routed to Music before each test, which lets changes to musicVolume reach its
// voices.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        AudioClip::Register("swap", 0.5f);
        AudioClip::Register("theme", 30);
        AudioClip::Register("coin", 0.2f);
        AudioSystem::Get().mixer().AddGroup("Music");
        AudioSystem::Get().mixer().ExposeParameter("musicVolume", "Music");
        source.outputAudioMixerGroup = "Music";
    }
    NullAudioBackend& backend() { return *AudioSystem::Get().nullBackend(); }

    World world;
    HeadlessRunner run{world};
    AudioSource& source = GameObject::Create("music").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, BackendRecordsEveryStartAndStop) {
    // Running a second first gives the record a time other than zero; the tolerance of 0.02 leaves
    // room for about one frame.
    run.Seconds(1);
    source.clip = "theme";
    source.volume = 0.8f;
    source.pitch = 1.5f;
    source.loop = true;
    source.Play();
    source.PlayOneShot("coin", 0.5f);
    source.Play();  // restarts: the first voice stops
    source.Stop();

    // The six records are play theme, play coin, stop theme, play theme, and two stops. A one-shot
    // multiplies its scale by the source volume, 0.5 * 0.8 = 0.4, and does not take over the loop
    // flag.
    const auto& r = backend().records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, Record::Kind::Play);
    EXPECT_EQ(r[0].clip, "theme");
    EXPECT_FLOAT_EQ(r[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(r[0].pitch, 1.5f);
    EXPECT_EQ(r[0].group, "Music");
    EXPECT_TRUE(r[0].loop);
    EXPECT_NEAR(r[0].time, 1.0, 0.02);
    EXPECT_EQ(r[1].clip, "coin");
    EXPECT_FLOAT_EQ(r[1].volume, 0.4f);
    EXPECT_FALSE(r[1].loop);
    EXPECT_EQ(r[2].kind, Record::Kind::Stop);
    EXPECT_EQ(r[2].voice, r[0].voice);
    EXPECT_EQ(r[3].kind, Record::Kind::Play);
    // Stop ends the clip and the one-shot still sounding.
    EXPECT_EQ(r[4].kind, Record::Kind::Stop);
    EXPECT_EQ(r[5].kind, Record::Kind::Stop);
    EXPECT_EQ(r[5].clip, "coin");
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ClipsEndAfterTheirLengthUnlessLooping) {
    source.clip = "swap";
    source.pitch = 2;  // half a second at double speed
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // At pitch 2 the clip lasts 0.25 seconds, so the checks at 0.2 and 0.3 fall on either side of
    // its end. Running out leaves no Stop record, which is why only the Play is counted below.
    run.Seconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    run.Seconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
    source.Stop();  // an ended voice is not stopped again
    EXPECT_EQ(backend().records().size(), 1u);

    source.pitch = 1;
    source.loop = true;
    source.Play();
    // Two seconds are four lengths of the clip, so only looping can keep it playing.
    run.Seconds(2);
    EXPECT_TRUE(source.isPlaying());
}

// Gain is volume times group gain, and 0 while muted. A frame is run after every change before the
// gain is read. Once mixer and mute are restored, the source's own 0.5 shows again.
TEST_F(AudioSourceTest, VolumeMuteAndMixerReachPlayingVoices) {
    source.clip = "theme";
    source.Play();
    const VoiceId voice = backend().records().back().voice;
    EXPECT_FLOAT_EQ(backend().GainOf(voice), 1);
    source.volume = 0.5f;  // a fade step
    run.Frame();
    EXPECT_FLOAT_EQ(backend().GainOf(voice), 0.5f);
    AudioSystem::Get().mixer().SetFloat("musicVolume", -80);
    run.Frame();
    // The decibel formula alone would give 0.0001 at -80; this comparison asks for real silence.
    EXPECT_FLOAT_EQ(backend().GainOf(voice), 0);
    AudioSystem::Get().mixer().SetFloat("musicVolume", 0);
    source.mute = true;
    run.Frame();
    EXPECT_FLOAT_EQ(backend().GainOf(voice), 0);
    EXPECT_TRUE(source.isPlaying());  // muted sources keep playing
    source.mute = false;
    run.Frame();
    EXPECT_FLOAT_EQ(backend().GainOf(voice), 0.5f);
}

// Deactivating stops the voice at once, with no frame in between, while destruction is checked
// after one. The refused Play on the inactive object logs a message and adds no record, so two
// plays remain in total.
TEST_F(AudioSourceTest, DisabledOrDestroyedSourcesFallSilent) {
    source.clip = "theme";
    source.loop = true;
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_EQ(backend().records().back().kind, Record::Kind::Stop);
    {
        Orvane::Services::LogCapture log;
        source.Play();
        EXPECT_TRUE(log.Contains("Can not play a disabled audio source: music"));
    }
    source.gameObject().SetActive(true);
    source.Play();
    GameObject::Destroy(source.gameObject());
    run.Frame();
    EXPECT_EQ(backend().records().back().kind, Record::Kind::Stop);
    EXPECT_EQ(backend().plays().size(), 2u);
}

// A clip that is not registered gets no voice at all: nothing reaches the backend, and the warning
// is the only trace.
TEST_F(AudioSourceTest, UnknownClipWarnsAndPlaysNothing) {
    Orvane::Services::LogCapture log;
    source.clip = "whoosh";
    source.Play();
    source.PlayOneShot("");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend().records().empty());
    EXPECT_TRUE(log.Contains("Audio clip not found: whoosh"));
}

}  // namespace
