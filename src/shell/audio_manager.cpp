/*
 * Plays effects by clip or by name and runs the music with timed fades. PlayNamed resolves a name
 * and passes the result to the PlaySFX overloads, which pick a clip and a player. Music calls
 * first cancel a running fade, because the Fade coroutine writes the volume of the same player
 * every frame. The handle fade_ counts only while fading_ is true.
 */
#include "shell/audio_manager.h"

#include <algorithm>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/audio_system.h"
#include "platform/engine/time.h"
#include "platform/services/log.h"
#include "platform/services/random_service.h"

using Orvane::Services::Log;

// Groups come first because each parameter is exposed by naming its group. The checks keep a
// second call from adding a group twice.
void AudioManager::SetUpMixer() {
    Engine::AudioMixer& mixer = Engine::AudioSystem::Get().mixer();
    if (!mixer.HasGroup(MusicGroup)) mixer.AddGroup(MusicGroup);
    if (!mixer.HasGroup(SoundsGroup)) mixer.AddGroup(SoundsGroup);
    mixer.ExposeParameter("musicVolume", MusicGroup);
    mixer.ExposeParameter("soundsVolume", SoundsGroup);
}

// A manager that cannot claim the single instance leaves the mixer alone.
void AudioManager::Awake() {
    if (!ClaimInstance(this)) return;
    SetUpMixer();
}

void AudioManager::OnDestroy() {
    ReleaseInstance(this);
}

// With no player set or an empty name it does nothing.
void AudioManager::PlaySFX(const std::string& clip) {
    if (sfxSource && !clip.empty()) sfxSource->PlayOneShot(clip);
}

void AudioManager::PlaySFX(const std::vector<std::string>& clips, int layer) {
    if (clips.empty()) return;
    const auto pick =
        static_cast<size_t>(Orvane::Services::Random::Range(0, static_cast<std::int32_t>(clips.size())));
    // The clamp keeps the index inside the list whatever the range call returns: with 3 clips, a
    // pick of 3 becomes 2.
    const std::string& clip = clips[std::min(pick, clips.size() - 1)];
    if (layer == 1) {
        PlaySFX(clip);
    } else {
        PlaySFXLayer2(clip, false);
    }
}

// Unlike PlaySFX it does not check for an empty clip, so the sound playing is stopped in that case
// too.
void AudioManager::PlaySFXLayer2(const std::string& clip, bool loop) {
    if (!sfxSourceLayer2) return;
    sfxSourceLayer2->Stop();
    sfxSourceLayer2->clip = clip;
    sfxSourceLayer2->loop = loop;
    sfxSourceLayer2->Play();
}

void AudioManager::StopSFXLayer2() {
    if (sfxSourceLayer2) sfxSourceLayer2->Stop();
}

// Must run before the volume or clip changes, or the old fade would overwrite the volume on its
// next frame.
void AudioManager::StopFade() {
    if (fading_) StopCoroutine(fade_);
    fading_ = false;
}

// The callers check musicSource first, since it is used here unchecked.
Engine::Routine AudioManager::Fade(float from, float to, bool stopAtEnd) {
    // Over unscaled time, so a paused game still fades its music.
    float t = 0;
    musicSource->volume = from;
    while (t < FadeSeconds) {
        co_await Engine::NextFrame{};
        t += Engine::Time::unscaledDeltaTime();
        // The cap stops a late frame from overshooting: at t = 1.1 a fade from 1 to 0 gives 0, not
        // -0.1.
        musicSource->volume = from + (to - from) * std::min(1.f, t / FadeSeconds);
    }
    if (stopAtEnd) musicSource->Stop();
    fading_ = false;
}

void AudioManager::PlayMusic(const std::string& clip, bool loop, bool fadeIn) {
    if (!musicSource) return;
    StopFade();
    musicSource->Stop();
    musicSource->clip = clip;
    musicSource->loop = loop;
    // A finished fade-out leaves the volume at 0, so it is restored here.
    musicSource->volume = 1;
    musicSource->Play();
    if (fadeIn) {
        fading_ = true;
        fade_ = StartCoroutine(Fade(0, 1, false));
    }
}

void AudioManager::StopMusic(bool fade) {
    if (!musicSource) return;
    StopFade();
    if (!fade) {
        musicSource->Stop();
        return;
    }
    fading_ = true;
    // Starts from the current volume, so stopping halfway through a fade-in makes no jump.
    fade_ = StartCoroutine(Fade(musicSource->volume, 0, true));
}

const std::vector<std::string>* AudioManager::List(std::string_view name) const {
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"swapSFX", &swapSFX},
        {"turnCard", &turnCard},
        {"wrongCard", &wrongCard},
        {"levelStart", &levelStart},
        {"levelComplete", &levelComplete},
        {"levelLost", &levelLost},
        {"starsAchieved", &starsAchieved},
        {"questMapStars", &questMapStars},
        {"questMapFairyInOut", &questMapFairyInOut},
    };
    for (const auto& [n, list] : lists)
        if (name == n) return list;
    return nullptr;
}

const std::string* AudioManager::Single(std::string_view name) const {
    const std::pair<const char*, const std::string*> singles[] = {
        {"comboBreak", &comboBreak}, {"coin", &coin},       {"coinIn", &coinIn},     {"hint", &hint},
        {"cardMissed", &cardMissed}, {"popupIn", &popupIn}, {"popupOut", &popupOut}, {"freeze1", &freeze1},
        {"freeze2", &freeze2},
    };
    for (const auto& [n, clip] : singles)
        if (name == n) return clip;
    return nullptr;
}

// An empty list or clip counts as not found, and the search moves on to the next source. True
// means a sound was found, even if no player is set.
bool AudioManager::PlayNamed(std::string_view name) {
    if (const auto* list = List(name); list && !list->empty()) {
        PlaySFX(*list, 1);
        return true;
    }
    if (const std::string* clip = Single(name); clip && !clip->empty()) {
        PlaySFX(*clip);
        return true;
    }
    if (auto it = otherSounds.find(name); it != otherSounds.end() && !it->second.empty()) {
        PlaySFX(it->second, 1);
        return true;
    }
    if (Engine::AudioClip::Find(name)) {
        PlaySFX(std::string(name));
        return true;
    }
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.emplace_back(name);
        Log::Warning("No sound for \"" + std::string(name) + "\"");
    }
    return false;
}
