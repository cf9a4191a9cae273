/*
 * Keeps one table of term texts per thread and answers lookups from it. Load builds a path for
 * LoadFile, which reads the whole file and hands its text to LoadText; a failure in either goes
 * through Reject, which logs the source with the reason and returns false. LoadText fills a
 * separate table and installs it only after the last entry has passed, so a failed load leaves the
 * earlier texts and language in place.
 */
#include "platform/services/localization.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/services/json_record.h"
#include "platform/services/log.h"

namespace Orvane::Services {
namespace {

constexpr std::string_view kTag = "Localization";

// The is_transparent member, together with the one in std::equal_to<>, lets find take a
// string_view without building a std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
    std::string language;
    std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> texts;
};

Table& Current() {
    thread_local Table table;
    return table;
}

bool Reject(std::string_view source, const std::string& why) {
    Log::Error(kTag, "cannot load texts '" + std::string(source) + "': " + why);
    return false;
}

}  // namespace

std::string Localization::Get(std::string_view termKey) {
    const auto& texts = Current().texts;
    auto it = texts.find(termKey);
    return it != texts.end() ? it->second : std::string(termKey);
}

bool Localization::Has(std::string_view termKey) {
    return Current().texts.find(termKey) != Current().texts.end();
}

bool Localization::Load(std::string_view language, const std::filesystem::path& assetsFolder) {
    return LoadFile(assetsFolder / "texts" / (std::string(language) + ".json"), language);
}

bool Localization::LoadFile(const std::filesystem::path& file, std::string_view language) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Reject(file.string(), "file not found or unreadable");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file does not set the bad bit, so it goes on to LoadText as empty text and the
    // parser decides.
    if (in.bad()) return Reject(file.string(), "read error");
    return LoadText(text.str(), language, file.string());
}

bool Localization::LoadText(std::string_view jsonText, std::string_view language, std::string_view source) {
    Json json;
    if (std::string problem = json_detail::ParseText(jsonText, json); !problem.empty())
        return Reject(source, problem);
    if (!json.is_object())
        return Reject(source, std::string("expected an object of texts (found ") + json.type_name() + ")");
    Table fresh;
    fresh.language = std::string(language);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string())
            return Reject(source,
                          "\"" + it.key() + "\": expected text (found " + it.value().type_name() + ")");
        fresh.texts.emplace(it.key(), it.value().get<std::string>());
    }
    Current() = std::move(fresh);
    return true;
}

// The reference points into this thread's table, so a later successful load or Clear changes what
// the caller sees through it.
const std::string& Localization::language() {
    return Current().language;
}

void Localization::Clear() {
    Current() = Table{};
}

}  // namespace Orvane::Services
