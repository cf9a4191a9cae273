#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/sound_clip_source.h"

// The game's sound clips, made by the synthesiser. Every clip has a fixed name and length, so
// a run without a sound device (tests, the driver) knows the same clips and when they end.
//
// Effects: "swap_1", "swap_2" (draw swish), "combo_1" .. "combo_5" (a play: a whoosh with a
// tone that rises step by step), "wrongCard" (dull thud), "coin", "coinIn" (clinks),
// "star_1" .. "star_3", "starShining", "starsAchieved" (chimes), "deal_1" .. "deal_3",
// "turnCard", "levelStart", "levelComplete", "levelLost", "comboBreak", "hint", "cardMissed",
// "popupIn", "popupOut", "freeze1", "freeze2", "joker", "bomb", "lock", "key", "undo",
// "button", "shield", "shieldStart", "claim", "switch", "questMapStars", "questMapFairyInOut",
// "loadingClose", "loadingOpen". Music loops: "mainThemeGame", "mainThemeQeustMap".
namespace GameSounds {

struct ClipInfo {
    std::string name;
    float length;  // seconds
    bool music;    // a loop for the music player
};

const std::vector<ClipInfo>& Clips();
const ClipInfo* Find(std::string_view name);
// Registers every clip with the current world, so audio sources can play them by name.
void RegisterAll();

struct Pcm {
    std::vector<int16_t> samples;  // mono
    int sampleRate;
};
// The samples of a clip; nothing for an unknown name.
std::optional<Pcm> Synthesize(std::string_view name);

// The clips as a backend takes them: synthesised when asked for, as WAV file images.
class ClipLibrary : public Engine::ISoundClipSource {
public:
    std::vector<Engine::SoundClipInfo> Clips() const override;
    std::vector<std::uint8_t> ClipFile(std::string_view name) const override;
};

}  // namespace GameSounds
