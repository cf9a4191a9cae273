#pragma once
#include <memory>

#include "platform/engine/audio_backend.h"
#include "platform/engine/audio_mixer.h"
#include "platform/engine/world.h"

namespace Engine {

class NullAudioBackend;

// The world's sound: its backend (a NullAudioBackend until a real one is set) and its mixer.
// Late in every frame it brings the voices of all sources up to date.
class AudioSystem : public System {
public:
    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get() { return World::Current().GetSystem<AudioSystem>(); }

    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override;

    AudioBackend& backend() { return *backend_; }
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The recording backend when no real one is set, else null.
    NullAudioBackend* nullBackend();

    AudioMixer& mixer() { return mixer_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    AudioMixer mixer_;
};

}  // namespace Engine
