/*
 * Stores groups as names that point to their parent, and parameters as names that point to a
 * group. Setting a parameter writes the group's decibels and raises the revision; GroupGain then
 * multiplies linear gains from the group up to Master.
 */
#include "platform/engine/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer() {
    groups_.emplace(Master, Group{});
}

bool AudioMixer::AddGroup(std::string_view name, std::string_view parent) {
    // The parent has to exist first and groups are never re-parented, so the tree cannot contain a
    // cycle and the walk in GroupGain ends.
    if (name.empty() || HasGroup(name) || !HasGroup(parent)) return false;
    groups_.emplace(std::string(name), Group{std::string(parent), 0});
    return true;
}

bool AudioMixer::HasGroup(std::string_view name) const {
    return groups_.find(name) != groups_.end();
}

bool AudioMixer::ExposeParameter(std::string_view parameter, std::string_view group) {
    if (parameter.empty() || !HasGroup(group) || parameters_.find(parameter) != parameters_.end())
        return false;
    parameters_.emplace(std::string(parameter), std::string(group));
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    auto p = parameters_.find(parameter);
    // NaN is refused here because clamp would let it through into every gain computed from this
    // group.
    if (p == parameters_.end() || std::isnan(dB)) return false;
    groups_.find(p->second)->second.dB = std::clamp(dB, MinDb, MaxDb);
    ++revision_;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    auto p = parameters_.find(parameter);
    if (p == parameters_.end()) return false;
    dB = groups_.find(p->second)->second.dB;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    return SetFloat(parameter, 0);
}

float AudioMixer::DbToGain(float dB) {
    // The lowest level counts as true silence, where the formula would still give 0.0001. For
    // example, -20 dB gives 0.1 and 0 dB gives 1.
    return dB <= MinDb ? 0.f : std::pow(10.f, dB / 20.f);
}

float AudioMixer::GroupGain(std::string_view group) const {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.find(Master);
    float gain = 1;
    while (true) {
        gain *= DbToGain(it->second.dB);
        // Only Master has an empty parent. A group at -20 dB under Master at -20 dB ends up at 0.1
        // * 0.1 = 0.01.
        if (it->second.parent.empty()) return gain;
        it = groups_.find(it->second.parent);
    }
}

}  // namespace Engine
