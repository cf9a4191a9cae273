#pragma once
#include <string>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"
#include "platform/engine/registry.h"

namespace Engine {

// Plays clips by name through the world's audio backend. Volume, pitch and mute may change
// while it plays (fades); the audio system passes changes on each frame. Play replaces the
// clip playing; PlayOneShot layers extra sounds that Stop also ends. Disabling or destroying
// the source stops it.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;  // 0..1
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    std::string outputAudioMixerGroup;  // "" plays through Master

    void Play();
    void Stop();
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    // The clip started by Play is still sounding.
    bool isPlaying() const;

    // Called by the audio system once a frame: forgets ended voices and passes volume changes on.
    void SyncVoices();

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    struct Voice {
        VoiceId id;
        float scale;
        float sentGain;
        float sentPitch;
    };
    VoiceId Start(const std::string& clipName, float scale, bool looping);
    float GainFor(float scale) const;

    RegistryEntry<AudioSource> entry_{this};
    Voice main_{0, 1, 0, 1};
    std::vector<Voice> oneShots_;
};

}  // namespace Engine
