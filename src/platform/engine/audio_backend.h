#pragma once
#include <cstdint>
#include <string>

namespace Engine {

using VoiceId = std::uint64_t;  // 0 means no voice

// One sound to start on the device.
struct VoiceRequest {
    std::string clip;
    float volume = 1;  // the source's volume times the one-shot scale
    float gain = 1;    // what the device plays at: volume, mute and mixer groups together
    float pitch = 1;
    bool loop = false;
    std::string group;  // mixer group ("" is Master)
};

// The port audio sources talk to; a backend per world (the SDL one plays, the null one records).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; 0 when the clip cannot be played.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Volume or pitch changed while it plays (fades, mutes, mixer moves).
    virtual void SetVoice(VoiceId voice, float gain, float pitch) = 0;
    // False once a voice has ended or was stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

}  // namespace Engine
