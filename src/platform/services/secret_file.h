#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Orvane::Services {

// A small secret (a remembered sign-in's refresh token) in a file only its owner can read.
// Written whole under a temporary name and renamed, so a crash leaves the old or the new text.
class SecretFile {
public:
    // False (and the old file kept) when it cannot be written.
    static bool Write(const std::filesystem::path& path, const std::string& secret);
    // Nothing when missing, unreadable, or readable by anyone but its owner (then it is removed:
    // a secret others could read is spent).
    static std::optional<std::string> Read(const std::filesystem::path& path);
    static void Remove(const std::filesystem::path& path);
};

}  // namespace Orvane::Services
