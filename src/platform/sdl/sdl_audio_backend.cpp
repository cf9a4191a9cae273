/*
 * Plays the game's clips through SDL_mixer while a worker thread produces their WAV data. The
 * worker leaves finished files in made_ under mutex_, and TakeMade, called from Play and Pump,
 * turns them into mixer chunks, so the worker itself never touches the mixer. Play registers a
 * voice even if its clip is not ready; Pump, which has to be called regularly, starts waiting
 * voices, removes ended ones and pauses the device after a silence. channelVoice_ records which
 * voice holds each mixer channel, with 0 for none, so an old voice cannot act on a channel that
 * has passed to another.
 */
#include "platform/sdl/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/services/log.h"

namespace PeaksSdl {

namespace {

using Orvane::Services::Log;

constexpr int kInitialChannels = 24, kMaxChannels = 64;
// An effect that could not start within this time is dropped rather than played late.
constexpr std::uint64_t kLateEffectMs = 250;
// The device is paused after this much silence, so a quiet game does not keep mixing zeros.
constexpr std::uint64_t kPauseAfterSilenceMs = 1500;

// A gain of 0.5 becomes 64 of the mixer's 128; gains above 1 are held at 128 and negative ones at
// 0.
int VolumeOf(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Engine::ISoundClipSource& clips) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("No sound: ") + Mix_GetError());
        // Undoes the subsystem start above, since no backend will exist to do it in its
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(clips));
}

SdlAudioBackend::SdlAudioBackend(const Engine::ISoundClipSource& clips) : clips_(clips) {
    // Names are known before any clip is made, so Play can accept a clip the worker has not
    // reached yet.
    for (const Engine::SoundClipInfo& c : clips_.Clips()) known_.insert(c.name);
    // Asks what the device really runs at; ChunkFor relies on this format and channel count to
    // read samples.
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    Mix_AllocateChannels(kInitialChannels);
    // Kept as long as the mixer's channel list, because it is indexed by channel number.
    channelVoice_.assign(kInitialChannels, 0);
    worker_ = std::thread([this] { Synthesize(); });
}

SdlAudioBackend::~SdlAudioBackend() {
    // The worker uses this object's members, so it must finish first; closing early therefore
    // waits for the remaining clips. Channels are then halted before the chunks they play are
    // freed.
    if (worker_.joinable()) worker_.join();
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [key, chunk] : pitched_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Synthesize() {
    // Effects first: they are short and wanted at once; the music loops can arrive later.
    std::vector<Engine::SoundClipInfo> order = clips_.Clips();
    std::stable_partition(order.begin(), order.end(),
                          [](const Engine::SoundClipInfo& c) { return !c.music; });
    for (const Engine::SoundClipInfo& c : order) {
        // Made outside the lock, so Pump and Play are not held up while a clip is being produced.
        Made m{c.name, clips_.ClipFile(c.name)};
        if (m.wav.empty()) continue;
        std::lock_guard lock(mutex_);
        made_.push_back(std::move(m));
    }
    std::lock_guard lock(mutex_);
    // Set after the last clip is queued, so a reader that sees it knows nothing more will be
    // added.
    workerDone_ = true;
}

void SdlAudioBackend::TakeMade() {
    std::vector<Made> made;
    {
        // The lock covers just the swap; the slower loading below runs on the private list.
        std::lock_guard lock(mutex_);
        made.swap(made_);
    }
    for (Made& m : made) {
        // The mixer converts the mono file to the device's format as it loads.
        SDL_RWops* rw = SDL_RWFromConstMem(m.wav.data(), static_cast<int>(m.wav.size()));
        // The 1 makes the mixer close the stream, even on failure. The chunk holds its own
        // converted samples, so the WAV bytes may go afterwards.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
        if (!chunk) {
            Log::Warning("Sound " + m.name + " could not be loaded: " + Mix_GetError());
            continue;
        }
        chunks_[m.name] = chunk;
    }
}

// Returns true while clips are still being made or wait to be loaded.
bool SdlAudioBackend::Pump() {
    TakeMade();
    const std::uint64_t now = SDL_GetTicks64();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        bool ended = false;
        if (v.channel < 0) {
            // An effect asked for at 1000 ms is still tried at 1250 and dropped at 1251 if it
            // cannot start; a loop goes on waiting, since starting late does it no harm.
            if (!StartVoice(it->first, v)) ended = !v.loop && now - v.askedAt > kLateEffectMs;
        } else {
            // A voice is over when its channel has stopped or has since been given to another
            // voice.
            ended = !Mix_Playing(v.channel) || channelVoice_[v.channel] != it->first;
        }
        if (ended) {
            if (v.channel >= 0 && channelVoice_[v.channel] == it->first) channelVoice_[v.channel] = 0;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    if (voices_.empty()) {
        // Zero means not silent, so the time is noted once, at the start of the silence.
        // StartVoice clears it and wakes the device.
        if (silentSince_ == 0) silentSince_ = now;
        if (!paused_ && now - silentSince_ > kPauseAfterSilenceMs) {
            SDL_PauseAudio(1);
            paused_ = true;
        }
    } else {
        silentSince_ = 0;
    }
    std::lock_guard lock(mutex_);
    return !workerDone_ || !made_.empty();
}

void SdlAudioBackend::WaitUntilReady() {
    // Blocks until the worker has made its last clip; the Pump after it loads them all.
    if (worker_.joinable()) worker_.join();
    Pump();
}

size_t SdlAudioBackend::chunkBytes() const {
    size_t total = 0;
    for (const auto& [name, c] : chunks_) total += c->alen;
    for (const auto& [key, c] : pitched_) total += c->alen;
    return total;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::string& clip, float pitch) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return nullptr;
    // Rounding to hundredths limits how many variants of a clip are cached: 1.004 gives 100 and
    // plays the original.
    int cents = static_cast<int>(std::lround(pitch * 100));
    // The resampler reads 16-bit samples, so with any other device format the clip plays at its
    // normal pitch.
    if (cents == 100 || cents <= 0 || deviceFormat_ != AUDIO_S16SYS) return it->second;
    auto key = std::make_pair(clip, cents);
    if (auto p = pitched_.find(key); p != pitched_.end()) return p->second;
    // Pitch by resampling: a clip played faster sounds higher and ends sooner.
    const Mix_Chunk* src = it->second;
    const auto* in = reinterpret_cast<const int16_t*>(src->abuf);
    // Two bytes per sample and channel: 8000 bytes of stereo are 2000 frames, and at pitch 1.25
    // they become 1600.
    const size_t frames = src->alen / (2 * deviceChannels_);
    const float step = cents / 100.f;
    const size_t outFrames = static_cast<size_t>(frames / step);
    // Must come from SDL_malloc, as the mixer later releases the samples with SDL's own free.
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * 2 * deviceChannels_));
    if (!out) return it->second;
    for (size_t f = 0; f < outFrames; ++f) {
        float pos = f * step;
        // Blends the two nearest source frames. At step 1.25, output frame 3 falls at 3.75 and
        // takes a quarter of frame 3 and three quarters of frame 4. Both indexes stop at the last
        // frame, so the end never reads past the clip.
        size_t i0 = std::min(static_cast<size_t>(pos), frames - 1), i1 = std::min(i0 + 1, frames - 1);
        float k = pos - i0;
        for (int c = 0; c < deviceChannels_; ++c) {
            float s = in[i0 * deviceChannels_ + c] * (1 - k) + in[i1 * deviceChannels_ + c] * k;
            out[f * deviceChannels_ + c] = static_cast<int16_t>(s);
        }
    }
    // Wraps the buffer without copying it, so the buffer has to live as long as the chunk.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out),
                                         static_cast<Uint32>(outFrames * 2 * deviceChannels_));
    if (!chunk) {
        SDL_free(out);
        return it->second;
    }
    chunk->allocated = 1;  // the mixer frees the samples with the chunk
    pitched_[key] = chunk;
    return chunk;
}

void SdlAudioBackend::ApplyGain(const Voice& v) const {
    if (v.channel >= 0) Mix_Volume(v.channel, VolumeOf(v.gain));
}

// False means the clip is not loaded or no channel is free. The voice then keeps channel -1, and
// Pump tries again.
bool SdlAudioBackend::StartVoice(Engine::VoiceId id, Voice& v) {
    Mix_Chunk* chunk = ChunkFor(v.clip, v.pitch);
    if (!chunk) return false;
    if (paused_) {
        SDL_PauseAudio(0);
        paused_ = false;
    }
    silentSince_ = 0;
    int channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Doubles up to the limit: 24, 48, then 64 channels.
        int more = std::min(kMaxChannels, static_cast<int>(channelVoice_.size()) * 2);
        Mix_AllocateChannels(more);
        channelVoice_.resize(more, 0);
        channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
    }
    if (channel < 0) return false;
    if (channel >= static_cast<int>(channelVoice_.size())) channelVoice_.resize(channel + 1, 0);
    v.channel = channel;
    channelVoice_[channel] = id;
    // A mixer channel keeps the volume its previous voice set, so the gain is applied on each
    // start.
    ApplyGain(v);
    return true;
}

Engine::VoiceId SdlAudioBackend::Play(const Engine::VoiceRequest& request) {
    // Zero doubles as the mark of a free channel, so it is never the id of a real voice.
    if (!known_.count(request.clip)) return 0;
    TakeMade();
    Engine::VoiceId id = ++next_;
    Voice v{request.clip, request.gain, request.pitch, request.loop, -1, SDL_GetTicks64()};
    StartVoice(id, v);  // a clip still being made starts from Pump
    // Stored after the start attempt, so the copy in the map carries the channel it was given.
    voices_[id] = v;
    return id;
}

void SdlAudioBackend::Stop(Engine::VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    // The channel is halted only if this voice still holds it; otherwise another voice's sound
    // would be cut off.
    if (ch >= 0 && channelVoice_[ch] == voice) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
    voices_.erase(it);
}

void SdlAudioBackend::SetVoice(Engine::VoiceId voice, float gain, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.gain = gain;
    it->second.pitch = pitch;  // takes effect on the next start; a playing voice keeps its speed
    // Does nothing for a waiting voice; StartVoice applies the stored gain later.
    ApplyGain(it->second);
}

bool SdlAudioBackend::IsPlaying(Engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    if (v.channel < 0) return true;  // waiting for its clip
    return channelVoice_[v.channel] == voice && Mix_Playing(v.channel);
}

}  // namespace PeaksSdl
