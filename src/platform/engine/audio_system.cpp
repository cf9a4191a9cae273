/*
 * Owns the backend and mixer that sources reach through Get, and each frame asks every registered
 * source to sync its voices.
 */
#include "platform/engine/audio_system.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/null_audio_backend.h"
#include "platform/engine/registry.h"

namespace Engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null falls back to the recording backend, so backend() can dereference without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioSystem::nullBackend() {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

void AudioSystem::Tick(float, float) {
    for (AudioSource* s : Registry<AudioSource>::Current().items()) s->SyncVoices();
}

}  // namespace Engine
