/*
 * Passes a clip name on to AudioManager, or drops it while there is no instance.
 */
#include "core/audio_manager_sound.h"

#include "shell/audio_manager.h"

void AudioManagerSound::PlaySFX(std::string_view clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayNamed(clip);
}
