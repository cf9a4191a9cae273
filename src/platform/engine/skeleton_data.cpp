/*
 * Builds a read-only table of skeletons and their animation lengths from JSON text and answers
 * lookups in it. Default loads the game's file through LoadFile, which passes the text to Parse.
 * Parse checks each value before storing it and throws at the first bad one, so no partly filled
 * library gets out.
 */
#include "platform/engine/skeleton_data.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {
namespace {

// An empty member is left out, giving "source: problem" instead of "source: member: problem". It
// always throws, so checks that call it need no fallback after them.
[[noreturn]] void Fail(std::string_view source, const std::string& member, const std::string& problem) {
    std::string msg(source);
    if (!member.empty()) msg += ": " + member;
    throw AnimationDataError(msg + ": " + problem);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::optional<float> SkeletonData::FindAnimation(std::string_view animation) const {
    auto it = animations_.find(animation);
    if (it == animations_.end()) return std::nullopt;
    return it->second;
}

SkeletonDataLibrary SkeletonDataLibrary::Parse(std::string_view jsonText, std::string_view source) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(jsonText);
    } catch (const nlohmann::json::parse_error& e) {
        Fail(source, "", std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) Fail(source, "", "expected an object of skeletons");
    SkeletonDataLibrary lib;
    for (auto& [skeleton, animations] : root.items()) {
        if (!animations.is_object())
            Fail(source, Quoted(skeleton), "expected an object of animation lengths");
        std::map<std::string, float, std::less<>> lengths;
        // Keys of a parsed JSON object are unique, so the emplace calls here and below never drop
        // an entry.
        for (auto& [animation, length] : animations.items()) {
            const std::string member = Quoted(skeleton) + "." + Quoted(animation);
            if (!length.is_number()) Fail(source, member, "expected a length in seconds");
            const double seconds = length.get<double>();
            if (!std::isfinite(seconds) || seconds <= 0)
                Fail(source, member, "length must be more than 0 seconds");
            lengths.emplace(animation, static_cast<float>(seconds));
        }
        lib.skeletons_.emplace(skeleton, std::make_shared<const SkeletonData>(skeleton, std::move(lengths)));
    }
    return lib;
}

SkeletonDataLibrary SkeletonDataLibrary::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AnimationDataError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::string SkeletonDataLibrary::DefaultPath() {
    return std::string(PEAKS_ASSETS_DIR) + "/animations.json";
}

// If loading throws, the static stays uninitialised and the next call tries the file again.
const SkeletonDataLibrary& SkeletonDataLibrary::Default() {
    // Read-only once loaded, so the worlds of several threads share it.
    static const SkeletonDataLibrary library = LoadFile(DefaultPath());
    return library;
}

// Null for an unknown name; SkeletonAnimation::Resolve then substitutes data without animations. A
// found asset is shared, so it outlives the library while someone holds it.
std::shared_ptr<const SkeletonData> SkeletonDataLibrary::Find(std::string_view skeleton) const {
    auto it = skeletons_.find(skeleton);
    return it == skeletons_.end() ? nullptr : it->second;
}

}  // namespace Engine
