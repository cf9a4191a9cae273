#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A sound known by name. The backend supplies the samples; the world's clip list says which
// names exist and how long they play (so a headless run knows when a sound has ended).
struct AudioClip {
    std::string name;
    float length = 0;  // seconds at pitch 1

    // Adds or updates a clip of the current world.
    static const AudioClip& Register(std::string_view name, float lengthSeconds);
    // Null for a name nobody registered.
    static const AudioClip* Find(std::string_view name);
    static std::vector<AudioClip> All();
};

}  // namespace Engine
