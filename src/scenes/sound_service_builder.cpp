/*
 * Creates the audio manager on a given object, hangs four audio sources under it and fills in its
 * clip names. Sounds with a field of their own are set directly; the rest go into otherSounds,
 * where a string key picks a list of clips, so type1_3 gives combo_3. Keys and clip names are
 * plain strings, so a misspelt one still compiles.
 */
#include "scenes/sound_service_builder.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "shell/audio_manager.h"

namespace {

// The source sits on a child of `root`. The manager stores its address, so the child must live as
// long as the manager plays through it.
Engine::AudioSource& Player(Engine::GameObject& root, const char* name, const char* group) {
    Engine::GameObject& obj = Engine::GameObject::Create(name, &root.transform());
    auto& source = obj.AddComponent<Engine::AudioSource>();
    source.outputAudioMixerGroup = group;
    return source;
}

}  // namespace

AudioManager& BuildSoundService(Engine::GameObject& root) {
    AudioManager::SetUpMixer();
    auto& audio = root.AddComponent<AudioManager>();
    audio.sfxSource = &Player(root, "SFX", AudioManager::SoundsGroup);
    audio.sfxSourceLayer2 = &Player(root, "SFX Layer 2", AudioManager::SoundsGroup);
    audio.musicSource = &Player(root, "Music", AudioManager::MusicGroup);
    audio.cardsSource = &Player(root, "Cards", AudioManager::SoundsGroup);

    // Braced values are lists of clips, even with one entry; the plain strings further down name a
    // single clip.
    audio.swapSFX = {"swap_1", "swap_2"};
    audio.turnCard = {"turnCard"};
    audio.wrongCard = {"wrongCard"};
    audio.levelStart = {"levelStart"};
    audio.levelComplete = {"levelComplete"};
    audio.levelLost = {"levelLost"};
    audio.starsAchieved = {"starsAchieved"};
    audio.questMapStars = {"questMapStars"};
    audio.questMapFairyInOut = {"questMapFairyInOut"};
    audio.comboBreak = "comboBreak";
    audio.coin = "coin";
    audio.coinIn = "coinIn";
    audio.hint = "hint";
    audio.cardMissed = "cardMissed";
    audio.popupIn = "popupIn";
    audio.popupOut = "popupOut";
    audio.freeze1 = "freeze1";
    audio.freeze2 = "freeze2";
    audio.mainThemeQeustMap = "mainThemeQeustMap";
    audio.mainThemeGame = "mainThemeGame";
    // What other components ask for by name.
    for (int k = 1; k <= 5; ++k)
        audio.otherSounds["type1_" + std::to_string(k)] = {"combo_" + std::to_string(k)};
    audio.otherSounds["comboSounds"] = {"starShining"};
    audio.otherSounds["shieldSFX"] = {"shield"};
    audio.otherSounds["shieldStartSFX"] = {"shieldStart"};
    // One key holds all three star clips, while the loop below also gives each its own key: star2
    // leads to star_2.
    audio.otherSounds["starSounds"] = {"star_1", "star_2", "star_3"};
    for (int k = 1; k <= 3; ++k)
        audio.otherSounds["star" + std::to_string(k)] = {"star_" + std::to_string(k)};
    audio.otherSounds["starShining"] = {"starShining"};
    audio.otherSounds["jokerSound"] = {"joker"};
    audio.otherSounds["bombSound"] = {"bomb"};
    audio.otherSounds["lockSound"] = {"lock"};
    audio.otherSounds["keySound"] = {"key"};
    audio.otherSounds["undoSound"] = {"undo"};
    return audio;
}
