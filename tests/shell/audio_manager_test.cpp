/*
 * Plays sounds and music through the audio service and reads back what reached a null audio
 * backend, which keeps records of starts and stops. Every test gets its own world with the service
 * built under a root object. From there it looks at clip names, voice gains or mixer levels, and
 * the headless runner moves time on where a fade has to progress. The sound and music switches are
 * static settings that feed both the mixer and the stored preferences, so the fixture sets them
 * before each test.
 */
#include "shell/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/audio_source.h"
#include "platform/engine/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/null_audio_backend.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/log.h"
#include "platform/services/player_prefs.h"
#include "scenes/sound_service_builder.h"
#include "shell/game_sounds.h"
#include "shell/settings.h"

namespace {

using Engine::NullAudioBackend;

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        GameSounds::RegisterAll();
        Engine::GameObject& root = Engine::GameObject::Create("RootManagers");
        audio = &BuildSoundService(root);
        // The switches are static and keep their values from one test to the next. The last test
        // here leaves music off, which would otherwise carry over.
        Settings::IsSoundOn = Settings::IsMusicOn = true;
    }
    NullAudioBackend& backend() { return *Engine::AudioSystem::Get().nullBackend(); }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : backend().plays()) out.push_back(r.clip);
        return out;
    }
    float Db(const char* parameter) {
        // The start value 1 matches neither level the tests expect, 0 or -80, so a parameter the
        // mixer does not fill in cannot pass for a real reading.
        float db = 1;
        Engine::AudioSystem::Get().mixer().GetFloat(parameter, db);
        return db;
    }

    // Declaration order matters: the preferences scope is set up before the world and outlives it,
    // and the runner needs a world that already exists.
    Orvane::Services::ScopedPlayerPrefs prefs;
    Engine::World world;
    Engine::HeadlessRunner runner{world};
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, NamesTheGameAsksForPlayTheirClips) {
    Orvane::Services::LogCapture log;
    struct Case {
        const char* name;
        std::vector<std::string> oneOf;
    };
    const Case cases[] = {
        {"swapSFX", {"swap_1", "swap_2"}},  // a list: one of its members
        {"hint", {"hint"}},                 // a single sound
        {"type1_4", {"combo_4"}},           // another component's sound
        {"deal_2", {"deal_2"}},             // a clip by its own name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the first play found below belongs to this name and not to the
        // one before.
        backend().ClearRecords();
        EXPECT_TRUE(audio->PlayNamed(c.name));
        ASSERT_EQ(Played().size(), 1u);
        EXPECT_NE(std::find(c.oneOf.begin(), c.oneOf.end(), Played()[0]), c.oneOf.end()) << Played()[0];
        EXPECT_EQ(backend().plays()[0].group, AudioManager::SoundsGroup);
    }
    backend().ClearRecords();
    // Asked twice on purpose: both calls return false and play nothing, but the missing name is
    // logged only once.
    EXPECT_FALSE(audio->PlayNamed("noSuchSound"));
    EXPECT_FALSE(audio->PlayNamed("noSuchSound"));
    EXPECT_TRUE(Played().empty());
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No sound for \"noSuchSound\""), 1);
}

// Starting a sound on the second layer first stops the one still running there, looped or not
// asked for again. The two calls therefore leave three records: start "starShining", stop
// "starShining", start "lock".
TEST_F(AudioManagerTest, TheSecondLayerPlaysOneSoundAtATime) {
    audio->PlaySFXLayer2("starShining", true);
    audio->PlaySFXLayer2("lock", false);
    auto records = backend().records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].kind, NullAudioBackend::Record::Kind::Stop);
    EXPECT_EQ(records[1].clip, "starShining");
    EXPECT_EQ(records[2].clip, "lock");
    EXPECT_FALSE(records[2].loop);
    audio->StopSFXLayer2();
    EXPECT_EQ(backend().records().back().kind, NullAudioBackend::Record::Kind::Stop);
}

TEST_F(AudioManagerTest, MusicFadesInAndOutOverOneSecond) {
    audio->PlayMusic(audio->mainThemeGame, true, true);
    ASSERT_EQ(Played(), std::vector<std::string>{"mainThemeGame"});
    const Engine::VoiceId voice = backend().plays()[0].voice;
    EXPECT_TRUE(backend().plays()[0].loop);
    EXPECT_EQ(backend().plays()[0].group, AudioManager::MusicGroup);
    runner.Seconds(0.5f);
    EXPECT_NEAR(backend().GainOf(voice), 0.5f, 0.05f);
    // 0.5 + 0.6 puts the clock at 1.1 seconds, past the end of the fade, so the gain is checked
    // tightly. The halfway checks allow 0.05 because time moves in whole frames.
    runner.Seconds(0.6f);
    EXPECT_NEAR(backend().GainOf(voice), 1.f, 1e-4f);

    audio->StopMusic(true);
    runner.Seconds(0.5f);
    EXPECT_NEAR(backend().GainOf(voice), 0.5f, 0.05f);
    // A fading stop keeps the voice alive while its gain falls. It ends only once the fade is
    // over.
    EXPECT_TRUE(backend().IsPlaying(voice));
    runner.Seconds(0.6f);
    EXPECT_FALSE(backend().IsPlaying(voice));
}

TEST_F(AudioManagerTest, ASecondServiceRemovesItself) {
    Engine::GameObject& other = Engine::GameObject::Create("Another root");
    BuildSoundService(other);
    runner.Frame();
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, SwitchesAreStoredAndMuteTheMixer) {
    using Orvane::Services::PlayerPrefs;
    // A first run has no keys: both on.
    Settings::RestoreState();
    EXPECT_TRUE(Settings::IsSoundOn);
    EXPECT_TRUE(Settings::IsMusicOn);
    EXPECT_FLOAT_EQ(Db("soundsVolume"), 0.f);

    Settings::ToggleSound();
    EXPECT_FALSE(Settings::IsSoundOn);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("soundsVolume", -1), 0);
    EXPECT_FLOAT_EQ(Db("soundsVolume"), -80.f);
    EXPECT_FLOAT_EQ(Db("musicVolume"), 0.f);
    // A muted effect still starts, silent, so turning sound on mid-sound behaves.
    audio->PlayNamed("coin");
    EXPECT_FLOAT_EQ(backend().plays().back().gain, 0.f);

    Settings::ToggleMusic();
    EXPECT_EQ(PlayerPrefs::GetInt("musicVolume", -1), 0);
    EXPECT_FLOAT_EQ(Db("musicVolume"), -80.f);

    // The next start restores both from the store.
    Engine::World next;
    // Both switches are turned on by hand first, so finding them off after RestoreState proves the
    // values came from the store.
    Settings::IsSoundOn = Settings::IsMusicOn = true;
    Settings::RestoreState();
    EXPECT_FALSE(Settings::IsSoundOn);
    EXPECT_FALSE(Settings::IsMusicOn);
    float db = 0;
    Engine::AudioSystem::Get().mixer().GetFloat("soundsVolume", db);
    EXPECT_FLOAT_EQ(db, -80.f);

    Settings::ToggleSound();
    EXPECT_TRUE(Settings::IsSoundOn);
    EXPECT_EQ(PlayerPrefs::GetInt("soundsVolume", -1), 1);
}

}  // namespace
