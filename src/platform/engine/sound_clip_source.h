#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct SoundClipInfo {
    std::string name;
    bool music = false;  // a loop for the music player, wanted later than the effects
};

// Where a backend gets the sound clips it plays by name; the game's sounds implement it.
class ISoundClipSource {
public:
    virtual ~ISoundClipSource() = default;
    virtual std::vector<SoundClipInfo> Clips() const = 0;
    // The clip as a WAV file image; empty for an unknown name. Called from a worker thread.
    virtual std::vector<std::uint8_t> ClipFile(std::string_view name) const = 0;
};

}  // namespace Engine
