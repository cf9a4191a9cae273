#pragma once
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Bad animation data: the message names the file and the member.
class AnimationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One skeleton asset as far as the game's logic sees it: its animations and their lengths.
class SkeletonData {
public:
    SkeletonData(std::string name, std::map<std::string, float, std::less<>> animations)
        : name_(std::move(name)), animations_(std::move(animations)) {}

    const std::string& name() const { return name_; }
    // Length in seconds, or nothing for an animation the skeleton does not have.
    std::optional<float> FindAnimation(std::string_view animation) const;
    const std::map<std::string, float, std::less<>>& animations() const { return animations_; }

private:
    std::string name_;
    std::map<std::string, float, std::less<>> animations_;
};

// Every skeleton of the game, from assets/animations.json:
//   { "<skeletonName>": { "<animationName>": lengthSeconds, ... }, ... }
class SkeletonDataLibrary {
public:
    // Throws AnimationDataError naming `source` and the offending member.
    static SkeletonDataLibrary Parse(std::string_view jsonText, std::string_view source);
    static SkeletonDataLibrary LoadFile(const std::string& path);
    // The game's file, read once (the first use throws when it is bad).
    static const SkeletonDataLibrary& Default();
    static std::string DefaultPath();

    std::shared_ptr<const SkeletonData> Find(std::string_view skeleton) const;
    std::size_t size() const { return skeletons_.size(); }

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
};

}  // namespace Engine
