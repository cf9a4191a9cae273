/*
 * Turns a level pack's JSON text into checked records and back. The JsonMembers tables give member
 * names and number ranges for both directions. Reading then adds checks in layers: the record
 * rules of a level, CheckLevel on that level, and last CheckPackData, which needs the complete
 * level list. The first fault throws, and each enclosing reader puts its own member in front of
 * the error's until ParseLevelPack adds the file name.
 */
#include "core/level_list.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "core/card_data_json.h"
#include "core/level_checks.h"

namespace {

using Orvane::Services::Json;
using Orvane::Services::JsonRecordError;

// An empty icon name becomes null, and SetIcon turns null back into an empty name, so a level
// without a picture survives writing and reading unchanged.
std::optional<std::string> IconOf(const LevelDefinition& level) {
    return level.levelIcon.empty() ? std::nullopt : std::optional(level.levelIcon);
}
void SetIcon(LevelDefinition& level, std::optional<std::string> icon) {
    level.levelIcon = icon.value_or("");
}

}  // namespace

// A new member of LevelDefinition has to be listed here too: without an entry it is not written,
// and a file that names it is refused because kDesignerFile allows no unknown members.
template <>
struct Orvane::Services::JsonMembers<LevelDefinition> {
    static constexpr auto Fields() {
        return std::tuple{
            JsonField("price", &LevelDefinition::price).Within(0, std::numeric_limits<std::int32_t>::max()),
            JsonField("difficulty", &LevelDefinition::difficulty).Within(0, 1),
            JsonField("swapsRemaining", &LevelDefinition::swapsRemaining)
                .Within(0, std::numeric_limits<std::int16_t>::max()),
            JsonField("starsDifficulty", &LevelDefinition::starsDifficulty),
            JsonField("cards", &LevelDefinition::cards),
            JsonField("startSwapCard", &LevelDefinition::startSwapCard),
            JsonField("cameraUnitsSize", &LevelDefinition::cameraUnitsSize),
            // Written as null when the level has no picture.
            JsonProperty("levelIcon", &IconOf, &SetIcon), JsonField("hasFreeze", &LevelDefinition::hasFreeze),
            JsonField("isLevelHard", &LevelDefinition::isLevelHard),
            JsonField("hasKeys", &LevelDefinition::hasKeys)};
    }
};

template <>
struct Orvane::Services::JsonMembers<SpiderData> {
    static constexpr auto Fields() {
        // The upper bound is the type's own maximum, so these ranges serve to refuse negative
        // numbers. The boss levels have no range here; CheckPackData holds them against the levels
        // that exist.
        constexpr auto max = std::numeric_limits<std::int32_t>::max();
        return std::tuple{JsonField("bossLevels", &SpiderData::bossLevels),
                          JsonField("lockAmount", &SpiderData::lockAmount).Within(0, max),
                          JsonField("lockFrequency", &SpiderData::lockFrequency).Within(0, max),
                          JsonField("minCards", &SpiderData::minCards).Within(0, max),
                          JsonField("cardsOnStart", &SpiderData::cardsOnStart).Within(0, max),
                          JsonField("cardsPerMove", &SpiderData::cardsPerMove).Within(0, max)};
    }
};

template <>
struct Orvane::Services::JsonMembers<IntPair> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("First", &IntPair::First), JsonField("Second", &IntPair::Second)};
    }
};

template <>
struct Orvane::Services::JsonMembers<LevelGoal> {
    // The bounds follow the enums: goalType ends at FindGift (1) and suit at Joker. A further goal
    // type is refused on reading until its bound is raised.
    static constexpr auto Fields() {
        return std::tuple{JsonField("title", &LevelGoal::title),
                          JsonField("levelTrigger", &LevelGoal::levelTrigger),
                          JsonField("goalType", &LevelGoal::goalType).Within(0, 1),
                          JsonField("countTrigger", &LevelGoal::countTrigger),
                          JsonField("suit", &LevelGoal::suit).Within(0, static_cast<int>(Suit::Joker)),
                          JsonField("cardNumber", &LevelGoal::cardNumber),
                          JsonField("giftCardIDs", &LevelGoal::giftCardIDs)};
    }
};

template <>
struct Orvane::Services::JsonMembers<LevelGoalData> {
    static constexpr auto Fields() { return std::tuple{JsonField("levelGoals", &LevelGoalData::levelGoals)}; }
};

namespace {

// With unknown members refused, a misspelt name is an error instead of a default value that nobody
// notices.
constexpr Orvane::Services::JsonReadOptions kDesignerFile{.refuseUnknownMembers = true};

// What a card record's types cannot say: its id is required and a fixed value has a number.
void CheckCard(const Json& j, const CardData& card) {
    // Only the JSON shows whether the id was written; the parsed card has some cardID either way.
    if (!j.contains("cardID")) throw JsonRecordError("cardID", "missing");
    // Jokers are exempt because they have no rank, and cards that are not active because their
    // number is not a fixed value.
    if (card.isCardActive && card.Suit() != Suit::Joker && card.CardNumber() == 0)
        throw JsonRecordError("cardStats.cardNumber", "a card with a fixed value needs a number 1..13");
}

// The same for a level: ids are unique, the board fits a deck and has a height.
void CheckLevelRecord(const Json& j, const LevelDefinition& level) {
    // Tested before the loop, so an oversized board is reported as such and not by a fault of one
    // of its cards.
    if (level.cards.size() > LevelDefinition::MaxCards)
        throw JsonRecordError("cards", std::to_string(level.cards.size()) + " cards, at most " +
                                           std::to_string(LevelDefinition::MaxCards) + " fit a deck");
    std::set<std::int32_t> ids;
    for (std::size_t i = 0; i < level.cards.size(); ++i) {
        const std::string member = "cards[" + std::to_string(i) + "]";
        try {
            // The parsed cards came from this same array in the same order, so index i names the
            // same card in both.
            CheckCard(j.at("cards").at(i), level.cards[i]);
        } catch (const JsonRecordError& e) {
            throw e.Under(member);
        }
        // The insert fails for an id already seen, so the later card is blamed: ids 4, 7, 4 report
        // cards[2].cardID.
        if (!ids.insert(level.cards[i].cardID).second)
            throw JsonRecordError(member + ".cardID",
                                  "duplicate card id " + std::to_string(level.cards[i].cardID));
    }
    // The negated comparison refuses zero and negative heights and also NaN, which a plain "<= 0"
    // would let through.
    if (!(level.cameraUnitsSize > 0)) throw JsonRecordError("cameraUnitsSize", "must be above 0");
}

// The first fault the level checks find, as an error of the card it names.
void RefuseFaultyLevel(const LevelDefinition& level, int index) {
    const auto problems = CheckLevel(level, index);
    if (problems.empty()) return;
    const LevelProblem& p = problems.front();
    std::string member;
    // Errors name cards by position, while a LevelProblem carries the id, so the id is looked up.
    // With cardID -1 the loop does not run, the member stays empty and the error stands for the
    // whole level.
    for (std::size_t i = 0; i < level.cards.size() && p.cardID >= 0; ++i)
        if (level.cards[i].cardID == p.cardID) {
            member = "cards[" + std::to_string(i) + "]";
            break;
        }
    throw JsonRecordError(member, p.text);
}

}  // namespace

// Applies the record rules but not CheckLevel; ParseLevelPack runs that as its next step, and
// other callers have to do so themselves.
LevelDefinition ReadLevel(const Json& j) {
    LevelDefinition level;
    Orvane::Services::FromJson(j, level, kDesignerFile);
    CheckLevelRecord(j, level);
    return level;
}

CardData ReadLevelCard(const Json& j) {
    CardData card;
    Orvane::Services::FromJson(j, card, kDesignerFile);
    CheckCard(j, card);
    return card;
}

// An absent or null member leaves the pack's value as it was, so the caller should pass a pack
// that still has its defaults.
void ReadPackData(const Json& root, LevelPack& pack) {
    for (const char* member : {"spiderData", "goalData"}) {
        auto it = root.find(member);
        if (it == root.end() || it->is_null()) continue;
        try {
            if (std::string(member) == "spiderData") {
                // Read into a local first, so the optional is filled only after the whole record
                // was accepted.
                SpiderData spiders;
                Orvane::Services::FromJson(*it, spiders, kDesignerFile);
                pack.spiderData = spiders;
            } else {
                Orvane::Services::FromJson(*it, pack.goalData, kDesignerFile);
            }
        } catch (const JsonRecordError& e) {
            throw e.Under(member);
        }
    }
}

std::vector<LevelDefinition> ParseLevelList(const std::string& text, const std::string& fileName) {
    return ParseLevelPack(text, fileName).levels;
}

LevelPack ParseLevelPack(const std::string& text, const std::string& fileName) {
    try {
        const Json root = Orvane::Services::ParseJson(text);
        if (!root.is_object()) throw JsonRecordError("", "expected an object with \"levels\"");
        // The root is not read through a member table, so its unknown members have to be refused
        // by hand.
        for (auto it = root.begin(); it != root.end(); ++it)
            if (it.key() != "levels" && it.key() != "spiderData" && it.key() != "goalData")
                throw JsonRecordError(it.key(), "unknown member");
        auto list = root.find("levels");
        if (list == root.end() || list->is_null()) throw JsonRecordError("levels", "missing");
        if (!list->is_array()) throw JsonRecordError("levels", "expected a list of levels");
        std::vector<LevelDefinition> levels;
        levels.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            try {
                // ReadLevel comes first because CheckLevel works on the parsed record. The path
                // grows on the way out: CheckCard throws "cardStats.cardNumber", CheckLevelRecord
                // makes it "cards[2].cardStats.cardNumber", and the handler below puts "levels[5]"
                // in front.
                levels.push_back(ReadLevel((*list)[i]));
                RefuseFaultyLevel(levels.back(), static_cast<int>(i));
            } catch (const JsonRecordError& e) {
                throw e.Under("levels[" + std::to_string(i) + "]");
            }
        }
        LevelPack pack;
        pack.levels = std::move(levels);
        // The levels already lie in the pack here, since CheckPackData compares the spider and
        // goal data with them. A null pointer tells it that the pack has no spider data.
        ReadPackData(root, pack);
        const auto problems =
            CheckPackData(pack.levels, pack.spiderData ? &*pack.spiderData : nullptr, pack.goalData);
        if (!problems.empty()) throw JsonRecordError(problems.front().member, problems.front().text);
        return pack;
    } catch (const JsonRecordError& e) {
        throw e.InFile(fileName);
    }
}

std::vector<LevelDefinition> LoadLevelList(const std::string& path) {
    return LoadLevelPack(path).levels;
}

LevelPack LoadLevelPack(const std::string& path) {
    // Binary mode hands the parser the file's bytes without newline translation. A file that
    // cannot be opened raises the same error type as a faulty one, so callers need one handler.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonRecordError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseLevelPack(text.str(), path);
}

Json LevelPackToJson(const LevelPack& pack) {
    // Spider and goal data are written only when there are some; reading takes their absence as no
    // boss levels and no goals, which gives the same pack again.
    Json j = LevelListToJson(pack.levels);
    if (pack.spiderData) j["spiderData"] = Orvane::Services::ToJson(*pack.spiderData);
    if (!pack.goalData.levelGoals.empty()) j["goalData"] = Orvane::Services::ToJson(pack.goalData);
    return j;
}

Json LevelListToJson(const std::vector<LevelDefinition>& levels) {
    return Json{{"levels", Orvane::Services::ToJson(levels)}};
}

std::string DefaultLevelListPath() {
    return std::string(PEAKS_ASSETS_DIR) + "/levels/levels.json";
}
