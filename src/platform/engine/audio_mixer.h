#pragma once
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Mixer groups in a tree under "Master", each with a volume in decibels, and named exposed
// parameters that set a group's volume ("musicVolume", "soundsVolume", ...). Volumes run from
// -80 dB (silent) to +20 dB.
class AudioMixer {
public:
    static constexpr float MinDb = -80, MaxDb = 20;
    static constexpr const char* Master = "Master";

    AudioMixer();

    // False when the group exists already or the parent is unknown.
    bool AddGroup(std::string_view name, std::string_view parent = Master);
    bool HasGroup(std::string_view name) const;
    // Exposes the volume of a group under a parameter name; false for an unknown group or a
    // name already taken.
    bool ExposeParameter(std::string_view parameter, std::string_view group);

    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;
    // Back to 0 dB.
    bool ClearFloat(std::string_view parameter);

    // The linear gain of a group with every group above it; an unknown or empty name is Master.
    float GroupGain(std::string_view group) const;
    // Counts every change, so players can tell when to refresh their volumes.
    unsigned long long revision() const { return revision_; }

    static float DbToGain(float dB);

private:
    struct Group {
        std::string parent;
        float dB = 0;
    };
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::string, std::less<>> parameters_;  // parameter -> group
    unsigned long long revision_ = 0;
};

}  // namespace Engine
