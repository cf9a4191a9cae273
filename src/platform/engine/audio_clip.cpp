/*
 * Keeps the list of known sounds inside the current world, so each world has its own clips.
 * Register and Find scan that list by name, and the audio source consults it before starting a
 * voice.
 */
#include "platform/engine/audio_clip.h"

#include <deque>

#include "platform/engine/world.h"

namespace Engine {
namespace {

struct ClipTable : System {
    Phase phase() const override { return Phase::Late; }
    void Tick(float, float) override {}
    std::deque<AudioClip> clips;  // stable addresses
};

ClipTable& Table() {
    return World::Current().GetSystem<ClipTable>();
}

}  // namespace

const AudioClip& AudioClip::Register(std::string_view name, float lengthSeconds) {
    ClipTable& t = Table();
    for (AudioClip& c : t.clips)
        if (c.name == name) {
            // Updating in place keeps one entry per name, and pointers handed out earlier see the
            // new length.
            c.length = lengthSeconds;
            return c;
        }
    // A deque does not move its elements when it grows at the end, so references returned before
    // stay valid.
    return t.clips.emplace_back(AudioClip{std::string(name), lengthSeconds});
}

const AudioClip* AudioClip::Find(std::string_view name) {
    for (const AudioClip& c : Table().clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::vector<AudioClip> AudioClip::All() {
    const ClipTable& t = Table();
    return {t.clips.begin(), t.clips.end()};
}

}  // namespace Engine
