/*
 * Works out the per-user folder from the environment and makes sure it exists before handing it
 * out. Nothing is cached, so each call to Default looks the path up and checks the folder again.
 */
#include "platform/services/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/services/log.h"

namespace Orvane::Services {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    // Last resort: the data path then hangs off the working directory.
    return ".";
}

std::filesystem::path DataHome() {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return xdg;
    return HomeFolder() / ".local" / "share";
}

}  // namespace

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // create_directories reports an existing folder without an error, so its return value can't
    // decide success; this check does.
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    Log::Error("DataFolder",
               "cannot create '" + folder.string() + "': " + (ec ? ec.message() : "not a folder"));
    return false;
}

std::filesystem::path DataFolder::Default() {
    std::filesystem::path folder = DataHome() / "peaks";
    Ensure(folder);
    return folder;
}

}  // namespace Orvane::Services
