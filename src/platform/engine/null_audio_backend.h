#pragma once
#include <map>
#include <vector>

#include "platform/engine/audio_backend.h"

namespace Engine {

// A silent backend for headless runs: it records every start and stop with the engine's
// unscaled time and ends voices after their clip's length (scaled by pitch), looping ones never.
class NullAudioBackend : public AudioBackend {
public:
    struct Record {
        enum class Kind { Play, Stop };
        Kind kind;
        VoiceId voice;
        std::string clip;
        float volume;
        float gain;
        float pitch;
        std::string group;
        bool loop;
        double time;
    };

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetVoice(VoiceId voice, float gain, float pitch) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Record>& records() const { return records_; }
    std::vector<Record> plays() const;
    void ClearRecords() { records_.clear(); }
    // Current gain of a playing voice (-1 when it is not playing).
    float GainOf(VoiceId voice) const;

private:
    struct Voice {
        VoiceRequest request;
        double startedAt;
        float length;
    };
    static double Now();
    std::map<VoiceId, Voice> voices_;
    std::vector<Record> records_;
    VoiceId next_ = 0;
};

}  // namespace Engine
