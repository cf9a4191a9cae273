#pragma once
#include <filesystem>

namespace Orvane::Services {

// Where the player's own files live (the preferences file, the notifications file): one folder
// per user, found the way desktop Linux expects, so the game never writes next to its binary.
class DataFolder {
public:
    // $XDG_DATA_HOME/peaks when that is an absolute path, else $HOME/.local/share/peaks (the home
    // folder from the password database when HOME is unset). Created when missing; a folder that
    // cannot be created is logged and still returned, so opening a file in it reports the error.
    static std::filesystem::path Default();
    // Creates `folder` (and its parents) when missing; false and an error log when it cannot.
    static bool Ensure(const std::filesystem::path& folder);
};

}  // namespace Orvane::Services
