/*
 * Switches the mixer's two exposed volumes between silence and full, calling AudioManager's mixer
 * set-up before each write.
 */
#include "shell/volume_manager.h"

#include "platform/engine/audio_system.h"
#include "shell/audio_manager.h"

void VolumeManager::MuteMusic(bool mute) {
    AudioManager::SetUpMixer();
    Engine::AudioSystem::Get().mixer().SetFloat(MusicKeyName, mute ? MutedDb : 0.f);
}

void VolumeManager::MuteSound(bool mute) {
    AudioManager::SetUpMixer();
    Engine::AudioSystem::Get().mixer().SetFloat(SoundsKeyName, mute ? MutedDb : 0.f);
}
