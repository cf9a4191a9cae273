#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/single_instance.h"

namespace Engine {
class AudioSource;
}

// The sound service every part of the game plays through: one-shot effects, a second effects
// layer that plays one sound at a time, and the music player, all through the mixer's "Sounds"
// and "Music" groups whose volumes the settings switch. Lives across scenes on the root object.
class AudioManager : public Engine::Component, public Engine::SingleInstance<AudioManager> {
public:
    // Players (designer-set).
    Engine::AudioSource* sfxSource = nullptr;
    Engine::AudioSource* sfxSourceLayer2 = nullptr;
    Engine::AudioSource* musicSource = nullptr;
    Engine::AudioSource* cardsSource = nullptr;

    // Sound lists: a random member plays.
    std::vector<std::string> swapSFX, turnCard, wrongCard, levelStart, levelComplete, levelLost,
        starsAchieved, questMapStars, questMapFairyInOut;
    // Single sounds.
    std::string comboBreak, coin, coinIn, hint, cardMissed, popupIn, popupOut, freeze1, freeze2;
    // Music.
    std::string mainThemeQeustMap, mainThemeGame;
    // Sounds that other components own, by the name they ask for ("type1_3", "deal_1", ...).
    std::map<std::string, std::vector<std::string>, std::less<>> otherSounds;

    static constexpr float FadeSeconds = 1.f;
    static constexpr const char* MusicGroup = "Music";
    static constexpr const char* SoundsGroup = "Sounds";

    static AudioManager* Instance() { return SingleInstance<AudioManager>::Instance(); }

    void PlaySFX(const std::string& clip);
    // Layer 1: once on the effects player; any other layer: on the second player, not looping.
    void PlaySFX(const std::vector<std::string>& clips, int layer);
    // The second player: starting a clip replaces the one playing.
    void PlaySFXLayer2(const std::string& clip, bool loop);
    void StopSFXLayer2();
    void PlayMusic(const std::string& clip, bool loop, bool fadeIn);
    void StopMusic(bool fade);

    // A sound by the name the game asks for: a list or single sound above by its member name
    // ("swapSFX", "hint"), one of otherSounds, else a clip of that name. False when nothing
    // by that name exists (logged once per name).
    bool PlayNamed(std::string_view name);
    // The list behind a member name, or null.
    const std::vector<std::string>* List(std::string_view name) const;

    // The mixer groups and exposed volumes the service plays through (idempotent).
    static void SetUpMixer();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine Fade(float from, float to, bool stopAtEnd);
    void StopFade();
    const std::string* Single(std::string_view name) const;

    Engine::RoutineHandle fade_{};
    bool fading_ = false;
    std::vector<std::string> warned_;
};
