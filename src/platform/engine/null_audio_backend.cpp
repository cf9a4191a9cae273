/*
 * Keeps voices as table entries and works out from the clock whether each still sounds, with no
 * per-frame update. Play and Stop also append to a log; SetVoice changes the voice without
 * logging.
 */
#include "platform/engine/null_audio_backend.h"

#include "platform/engine/audio_clip.h"
#include "platform/engine/world.h"

namespace Engine {

double NullAudioBackend::Now() {
    return World::Current().unscaledTime;
}

VoiceId NullAudioBackend::Play(const VoiceRequest& r) {
    const AudioClip* clip = AudioClip::Find(r.clip);
    // Ids start at 1, so 0 can only mean that no voice was started.
    if (!clip) return 0;
    // Voices that ran out are cleared here, on the next successful clip lookup.
    std::erase_if(voices_, [this](const auto& v) { return !IsPlaying(v.first); });
    const VoiceId id = ++next_;
    voices_[id] = {r, Now(), clip->length};
    records_.push_back({Record::Kind::Play, id, r.clip, r.volume, r.gain, r.pitch, r.group, r.loop, Now()});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Asked before the erase, since IsPlaying needs the entry. A voice that already ran out leaves
    // no Stop record.
    const bool wasPlaying = IsPlaying(voice);
    const VoiceRequest r = it->second.request;
    voices_.erase(it);
    if (wasPlaying)
        records_.push_back(
            {Record::Kind::Stop, voice, r.clip, r.volume, r.gain, r.pitch, r.group, r.loop, Now()});
}

void NullAudioBackend::SetVoice(VoiceId voice, float gain, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.request.gain = gain;
    it->second.request.pitch = pitch;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.request.loop) return true;
    const float pitch = v.request.pitch > 0 ? v.request.pitch : 1.f;
    // A 2-second clip at pitch 2 ends after 1 second. The current pitch applies to the whole
    // elapsed time, so SetVoice moves the end at once.
    return (Now() - v.startedAt) * pitch < v.length;
}

float NullAudioBackend::GainOf(VoiceId voice) const {
    if (!IsPlaying(voice)) return -1;
    return voices_.at(voice).request.gain;
}

std::vector<NullAudioBackend::Record> NullAudioBackend::plays() const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.kind == Record::Kind::Play) out.push_back(r);
    return out;
}

}  // namespace Engine
