/*
 * Turns clip names into backend voices and keeps their ids: one main voice that Play replaces, and
 * a list of one-shots. Each voice remembers the gain and pitch last sent, so that SyncVoices, run
 * once a frame, can forward later changes to volume, mute, pitch or mixer. Id 0 marks a voice that
 * is absent or has ended.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>

#include "platform/engine/audio_clip.h"
#include "platform/engine/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/services/log.h"

namespace Engine {

using Orvane::Services::Log;

float AudioSource::GainFor(float scale) const {
    // Muting sets the gain to zero but leaves voices running, so unmuting continues mid-clip.
    if (mute) return 0;
    // Only the source's volume is capped at 1; a one-shot scale of 2 at volume 0.5 gives 1 before
    // the mixer.
    return std::clamp(volume, 0.f, 1.f) * std::max(scale, 0.f) *
           AudioSystem::Get().mixer().GroupGain(outputAudioMixerGroup);
}

VoiceId AudioSource::Start(const std::string& clipName, float scale, bool looping) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source: " + gameObject().name());
        return 0;
    }
    if (clipName.empty()) return 0;
    if (!AudioClip::Find(clipName)) {
        Log::Warning("Audio clip not found: " + clipName);
        return 0;
    }
    VoiceRequest r;
    r.clip = clipName;
    r.volume = std::clamp(volume, 0.f, 1.f) * std::max(scale, 0.f);
    r.gain = GainFor(scale);
    r.pitch = pitch;
    r.loop = looping;
    r.group = outputAudioMixerGroup;
    return AudioSystem::Get().backend().Play(r);
}

void AudioSource::Play() {
    // The old voice is stopped before the new start is attempted, so a refused start leaves the
    // source silent with id 0.
    if (main_.id) AudioSystem::Get().backend().Stop(main_.id);
    main_ = {Start(clip, 1, loop), 1, GainFor(1), pitch};
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (const VoiceId id = Start(oneShotClip, volumeScale, false))
        oneShots_.push_back({id, volumeScale, GainFor(volumeScale), pitch});
}

void AudioSource::Stop() {
    if (!main_.id && oneShots_.empty()) return;
    AudioBackend& backend = AudioSystem::Get().backend();
    if (main_.id) backend.Stop(main_.id);
    for (const Voice& v : oneShots_) backend.Stop(v.id);
    main_.id = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return main_.id && AudioSystem::Get().backend().IsPlaying(main_.id);
}

void AudioSource::SyncVoices() {
    if (!main_.id && oneShots_.empty()) return;
    AudioBackend& backend = AudioSystem::Get().backend();
    auto sync = [&](Voice& v) {
        if (!backend.IsPlaying(v.id)) {
            v.id = 0;
            return;
        }
        const float gain = GainFor(v.scale);
        // Exact comparison is enough: the values are recomputed from the same inputs, so a steady
        // voice causes no backend call while a fade sends one each frame.
        if (gain == v.sentGain && pitch == v.sentPitch) return;
        backend.SetVoice(v.id, gain, pitch);
        v.sentGain = gain;
        v.sentPitch = pitch;
    };
    if (main_.id) sync(main_);
    for (Voice& v : oneShots_) sync(v);
    // Ended one-shots were only marked with id 0 above; removing them here avoids changing the
    // vector during the loop.
    std::erase_if(oneShots_, [](const Voice& v) { return v.id == 0; });
}

void AudioSource::OnEnable() {
    // Runs at every enabling, so a source switched off and on again starts its clip from the
    // beginning.
    if (playOnAwake) Play();
}

}  // namespace Engine
