#include "core/level_list.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/card_data_json.h"

namespace {

using Json = nlohmann::ordered_json;

// A member's problem inside one level; the caller adds file and index.
struct MemberError {
    std::string member;
    std::string what;
};

std::string ErrorText(const std::string& file, int levelIndex, const std::string& member,
                      const std::string& what) {
    std::string text = file;
    if (levelIndex >= 0) text += ": level " + std::to_string(levelIndex);
    if (!member.empty()) text += ": " + member;
    return text + ": " + what;
}

const Json* Member(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

// The card reader's message without its leading "member: ".
std::string Reason(const CardRecordError& e) {
    const std::string text = e.what();
    const std::string lead = e.member() + ": ";
    return text.rfind(lead, 0) == 0 ? text.substr(lead.size()) : text;
}

void CheckKnownMembers(const Json& j, const std::set<std::string>& known, const std::string& prefix) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known.count(it.key())) throw MemberError{prefix + it.key(), "unknown member"};
}

std::int64_t ReadInteger(const Json& j, const char* name, std::int64_t fallback, std::int64_t lo,
                         std::int64_t hi) {
    const Json* v = Member(j, name);
    if (!v) return fallback;
    if (!v->is_number_integer()) throw MemberError{name, "expected an integer"};
    const auto value = v->get<std::int64_t>();
    if (value < lo || value > hi)
        throw MemberError{name, "out of range " + std::to_string(lo) + ".." + std::to_string(hi)};
    return value;
}

float ReadNumber(const Json& j, const char* name, float fallback) {
    const Json* v = Member(j, name);
    if (!v) return fallback;
    if (!v->is_number()) throw MemberError{name, "expected a number"};
    return v->get<float>();
}

bool ReadBool(const Json& j, const char* name, bool fallback) {
    const Json* v = Member(j, name);
    if (!v) return fallback;
    if (!v->is_boolean()) throw MemberError{name, "expected true or false"};
    return v->get<bool>();
}

const std::set<std::string> kLevelMembers = {
    "price",           "difficulty", "swapsRemaining", "starsDifficulty", "cards",  "startSwapCard",
    "cameraUnitsSize", "levelIcon",  "hasFreeze",      "isLevelHard",     "hasKeys"};
const std::set<std::string> kCardMembers = {"cardID",       "isCardOpen", "position",     "rotation",
                                            "isFrozen",     "lockStatus", "keyLockColor", "bottomCardsIdList",
                                            "isCardActive", "cardStats",  "Suit",         "CardNumber"};

CardData ReadCard(const Json& j, std::size_t index) {
    const std::string prefix = "cards[" + std::to_string(index) + "]";
    if (!j.is_object()) throw MemberError{prefix, "expected a card record"};
    CheckKnownMembers(j, kCardMembers, prefix + ".");
    if (!Member(j, "cardID")) throw MemberError{prefix + ".cardID", "missing"};
    CardData card;
    try {
        from_json(j, card);
    } catch (const CardRecordError& e) {
        throw MemberError{prefix + "." + e.member(), Reason(e)};
    }
    if (card.isCardActive && card.Suit() != Suit::Joker && card.CardNumber() == 0)
        throw MemberError{prefix + ".cardStats.cardNumber", "a card with a fixed value needs a number 1..13"};
    return card;
}

void ReadCards(const Json& list, LevelDefinition& level) {
    if (!list.is_array()) throw MemberError{"cards", "expected a list of card records"};
    if (list.size() > LevelDefinition::MaxCards)
        throw MemberError{"cards", std::to_string(list.size()) + " cards, at most " +
                                       std::to_string(LevelDefinition::MaxCards) + " fit a deck"};
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        CardData card = ReadCard(list[i], i);
        if (!ids.insert(card.cardID).second)
            throw MemberError{"cards[" + std::to_string(i) + "].cardID",
                              "duplicate card id " + std::to_string(card.cardID)};
        level.cards.push_back(std::move(card));
    }
}

LevelDefinition ReadLevel(const Json& j) {
    if (!j.is_object()) throw MemberError{"", "expected a level record"};
    CheckKnownMembers(j, kLevelMembers, "");
    LevelDefinition level;
    level.price = static_cast<std::int32_t>(
        ReadInteger(j, "price", level.price, 0, std::numeric_limits<std::int32_t>::max()));
    level.difficulty = ReadNumber(j, "difficulty", level.difficulty);
    if (level.difficulty < 0 || level.difficulty > 1) throw MemberError{"difficulty", "out of range 0..1"};
    level.swapsRemaining = static_cast<std::int16_t>(
        ReadInteger(j, "swapsRemaining", level.swapsRemaining, 0, std::numeric_limits<std::int16_t>::max()));
    level.starsDifficulty = static_cast<std::int32_t>(ReadInteger(j, "starsDifficulty", level.starsDifficulty,
                                                                  std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    if (const Json* cards = Member(j, "cards")) ReadCards(*cards, level);
    if (const Json* s = Member(j, "startSwapCard")) {
        if (!s->is_object())
            throw MemberError{"startSwapCard", "expected an object with suit and cardNumber"};
        try {
            from_json(*s, level.startSwapCard);
        } catch (const CardRecordError& e) {
            throw MemberError{"startSwapCard." + e.member(), Reason(e)};
        }
    }
    level.cameraUnitsSize = ReadNumber(j, "cameraUnitsSize", level.cameraUnitsSize);
    if (!(level.cameraUnitsSize > 0)) throw MemberError{"cameraUnitsSize", "must be above 0"};
    if (const Json* icon = Member(j, "levelIcon")) {
        if (!icon->is_string()) throw MemberError{"levelIcon", "expected a sprite name"};
        level.levelIcon = icon->get<std::string>();
    }
    level.hasFreeze = ReadBool(j, "hasFreeze", level.hasFreeze);
    level.isLevelHard = ReadBool(j, "isLevelHard", level.isLevelHard);
    level.hasKeys = ReadBool(j, "hasKeys", level.hasKeys);
    return level;
}

}  // namespace

LevelFileError::LevelFileError(std::string file, int levelIndex, std::string member, const std::string& what)
    : std::runtime_error(ErrorText(file, levelIndex, member, what)),
      file_(std::move(file)),
      levelIndex_(levelIndex),
      member_(std::move(member)) {}

LevelDefinition ParseLevel(const Json& j, const std::string& file, int levelIndex) {
    try {
        return ReadLevel(j);
    } catch (const MemberError& e) {
        throw LevelFileError(file, levelIndex, e.member, e.what);
    }
}

std::vector<LevelDefinition> ParseLevelList(const std::string& text, const std::string& fileName) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw LevelFileError(fileName, -1, "", std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object()) throw LevelFileError(fileName, -1, "", "expected an object with \"levels\"");
    const Json* list = Member(root, "levels");
    if (!list) throw LevelFileError(fileName, -1, "levels", "missing");
    if (!list->is_array()) throw LevelFileError(fileName, -1, "levels", "expected a list of levels");
    std::vector<LevelDefinition> levels;
    levels.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i)
        levels.push_back(ParseLevel((*list)[i], fileName, static_cast<int>(i)));
    return levels;
}

std::vector<LevelDefinition> LoadLevelList(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFileError(path, -1, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelList(text.str(), path);
}

void to_json(Json& j, const LevelDefinition& level) {
    j = Json::object();
    j["price"] = level.price;
    j["difficulty"] = level.difficulty;
    j["swapsRemaining"] = level.swapsRemaining;
    j["starsDifficulty"] = level.starsDifficulty;
    j["cards"] = Json::array();
    for (const CardData& card : level.cards) j["cards"].push_back(card);
    j["startSwapCard"] = level.startSwapCard;
    j["cameraUnitsSize"] = level.cameraUnitsSize;
    j["levelIcon"] = level.levelIcon.empty() ? Json(nullptr) : Json(level.levelIcon);
    j["hasFreeze"] = level.hasFreeze;
    j["isLevelHard"] = level.isLevelHard;
    j["hasKeys"] = level.hasKeys;
}

Json LevelListToJson(const std::vector<LevelDefinition>& levels) {
    Json list = Json::array();
    for (const auto& level : levels) list.push_back(level);
    return Json{{"levels", list}};
}

std::string DefaultLevelListPath() {
    return std::string(PEAKS_ASSETS_DIR) + "/levels/levels.json";
}
