#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/sound_clip_source.h"

struct Mix_Chunk;

namespace PeaksSdl {

// Plays the clips of a clip source through SDL_mixer. The clips are made on a worker thread at
// start-up (synthesised music loops take a few hundred milliseconds), so the first frame is not
// held up: a voice asked for before its clip is ready starts once it is, unless it is a short
// effect that would now come too late.
class SdlAudioBackend : public Engine::AudioBackend {
public:
    // Opens the sound device; null when there is none (the game then runs silent). `clips` must
    // outlive the backend.
    static std::unique_ptr<SdlAudioBackend> Open(const Engine::ISoundClipSource& clips);
    ~SdlAudioBackend() override;

    Engine::VoiceId Play(const Engine::VoiceRequest& request) override;
    void Stop(Engine::VoiceId voice) override;
    void SetVoice(Engine::VoiceId voice, float gain, float pitch) override;
    bool IsPlaying(Engine::VoiceId voice) const override;

    // Once a frame: takes in clips the worker has finished, starts waiting voices and forgets
    // ended ones. Returns true while clips are still being made.
    bool Pump();
    // Blocks until every clip is made (screenshots and tests want a settled state).
    void WaitUntilReady();
    size_t chunkBytes() const;

private:
    struct Voice {
        std::string clip;
        float gain = 1, pitch = 1;
        bool loop = false;
        int channel = -1;           // -1 while waiting for its clip
        std::uint64_t askedAt = 0;  // ms
    };
    struct Made {
        std::string name;
        std::vector<uint8_t> wav;
    };

    explicit SdlAudioBackend(const Engine::ISoundClipSource& clips);
    void Synthesize();
    void TakeMade();
    bool StartVoice(Engine::VoiceId id, Voice& v);
    Mix_Chunk* ChunkFor(const std::string& clip, float pitch);
    void ApplyGain(const Voice& v) const;

    const Engine::ISoundClipSource& clips_;
    std::set<std::string, std::less<>> known_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::pair<std::string, int>, Mix_Chunk*> pitched_;
    std::map<Engine::VoiceId, Voice> voices_;
    std::vector<Engine::VoiceId> channelVoice_;
    Engine::VoiceId next_ = 0;
    int deviceRate_ = 44100, deviceChannels_ = 2;
    unsigned short deviceFormat_ = 0;

    mutable std::mutex mutex_;
    std::vector<Made> made_;
    bool workerDone_ = false;
    bool paused_ = false;
    std::uint64_t silentSince_ = 0;
    std::thread worker_;
};

}  // namespace PeaksSdl
