#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Orvane::Services {

// Turns the term keys the game shows ("Alert/SignFail", "Missions/Claim") into the player's
// language. One table per thread, loaded from assets/texts/<language>.json (a flat object of
// term key -> text). A term without a text shows its key, so a missing entry is visible, never
// blank. A file that is missing or malformed is logged and leaves the table as it was.
class Localization {
public:
    static std::string Get(std::string_view termKey);
    static bool Has(std::string_view termKey);

    // Replaces the table with <assetsFolder>/texts/<language>.json.
    static bool Load(std::string_view language, const std::filesystem::path& assetsFolder = PEAKS_ASSETS_DIR);
    // Replaces the table with the given file or text; `source` names it in error lines.
    static bool LoadFile(const std::filesystem::path& file, std::string_view language);
    static bool LoadText(std::string_view jsonText, std::string_view language, std::string_view source);

    // The language of the loaded table ("" before the first successful load).
    static const std::string& language();
    static void Clear();
};

}  // namespace Orvane::Services
