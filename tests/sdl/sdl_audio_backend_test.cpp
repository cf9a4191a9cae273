#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/game_sounds.h"

namespace {

using PeaksSdl::SdlAudioBackend;

class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlAudioBackend::Open(clips);
        ASSERT_NE(backend, nullptr);
        backend->WaitUntilReady();
    }
    Engine::VoiceId Play(const std::string& clip, bool loop = false, float pitch = 1) {
        Engine::VoiceRequest r;
        r.clip = clip;
        r.loop = loop;
        r.pitch = pitch;
        return backend->Play(r);
    }
    // Real time passes for the device; the backend learns of ended voices when pumped.
    void Wait(int ms) {
        SDL_Delay(ms);
        backend->Pump();
    }
    GameSounds::ClipLibrary clips;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, VoicesPlayUntilTheyEndOrAreStopped) {
    EXPECT_EQ(Play("noSuchClip"), 0u);
    Engine::VoiceId click = Play("button");  // 0.07 s
    Engine::VoiceId music = Play("mainThemeGame", true);
    Engine::VoiceId coin = Play("coin");
    ASSERT_NE(click, 0u);
    EXPECT_TRUE(backend->IsPlaying(click));
    EXPECT_TRUE(backend->IsPlaying(music));
    backend->Stop(coin);
    EXPECT_FALSE(backend->IsPlaying(coin));
    Wait(400);
    EXPECT_FALSE(backend->IsPlaying(click));
    EXPECT_TRUE(backend->IsPlaying(music));  // loops go on
    backend->SetVoice(music, 0.2f, 1);
    EXPECT_TRUE(backend->IsPlaying(music));
    backend->Stop(music);
    EXPECT_FALSE(backend->IsPlaying(music));
}

TEST_F(SdlAudioBackendTest, ManyVoicesAtOnceAndPitchedCopies) {
    std::vector<Engine::VoiceId> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(Play("deal_1"));
    int playing = 0;
    for (Engine::VoiceId id : ids) playing += backend->IsPlaying(id);
    EXPECT_EQ(playing, 40);  // the mixer grows its channels
    const size_t before = backend->chunkBytes();
    Engine::VoiceId high = Play("coin", false, 2.f);
    EXPECT_TRUE(backend->IsPlaying(high));
    // A clip twice as fast is half as long: the copy of the 0.7 s coin holds 0.35 s of
    // 16-bit stereo at 44.1 kHz.
    EXPECT_NEAR(static_cast<double>(backend->chunkBytes() - before), 0.35 * 44100 * 4, 64);
}

}  // namespace
