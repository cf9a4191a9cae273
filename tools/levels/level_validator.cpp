/*
 * Checks a level list and collects its problems instead of stopping at the first.
 * ValidateLevelFile loads the text and hands it to ValidateLevelListText, which reads each level
 * piece by piece, runs the level checks, then the pack-wide checks, and finally tries the real
 * list parser if nothing was found. In a problem, -1 as level or card means it belongs to none in
 * particular, and DescribeProblem leaves that part out.
 */
#include "tools/levels/level_validator.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/level_list.h"
#include "platform/services/json_record.h"

namespace {

using Json = nlohmann::ordered_json;

// The error as a problem of the level it lies in: "cards[3].rotation: expected a number ...".
std::string Reason(const Orvane::Services::JsonRecordError& e) {
    return e.member().empty() ? e.problem() : e.member() + ": " + e.problem();
}

// Gives -1 when the record is no object or has no readable id, so the problem is reported without
// a card.
int CardIdOf(const Json& card) {
    std::int32_t id = -1;
    if (!card.is_object() || !card.contains("cardID")) return id;
    try {
        Orvane::Services::FromJson(card["cardID"], id);
    } catch (const Orvane::Services::JsonRecordError&) {
        return -1;  // an id the game cannot read names no card
    }
    return id;
}

// Reads one level member by member and card by card, keeping what can be read.
LevelDefinition ReadOneLevel(const Json& j, int index, std::vector<LevelProblem>& problems) {
    LevelDefinition out;
    if (!j.is_object()) {
        problems.push_back({index, -1, "expected a level record"});
        return out;
    }
    // The cards are taken out so that a bad card cannot spoil the reading of the level's own
    // members.
    Json members = j;
    members.erase("cards");
    try {
        // The assignment happens only if ReadLevel returns, so one bad member leaves all the level
        // members at their defaults.
        out = ReadLevel(members);
    } catch (const Orvane::Services::JsonRecordError& e) {
        problems.push_back({index, -1, Reason(e)});
    }
    auto cards = j.find("cards");
    // Missing or null cards are no problem at this point; the level simply has none.
    if (cards == j.end() || cards->is_null()) return out;
    if (!cards->is_array()) {
        problems.push_back({index, -1, "cards: expected a list of card records"});
        return out;
    }
    // An unreadable card is skipped, so later cards move up in out.cards, while the message keeps
    // the position in the list.
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const Json& record = (*cards)[i];
        try {
            out.cards.push_back(ReadLevelCard(record));
        } catch (const Orvane::Services::JsonRecordError& e) {
            problems.push_back(
                {index, CardIdOf(record), Reason(e.Under("cards[" + std::to_string(i) + "]"))});
        }
    }
    return out;
}

}  // namespace

// Zero is a real index: level 0 and card 7 in "a.json" read "a.json: level 0: card 7: ...".
std::string DescribeProblem(const LevelProblem& problem, const std::string& file) {
    std::string text = file;
    if (problem.level >= 0) text += ": level " + std::to_string(problem.level);
    if (problem.cardID >= 0) text += ": card " + std::to_string(problem.cardID);
    return text + ": " + problem.text;
}

std::vector<LevelProblem> ValidateLevelListText(const std::string& text, const std::string& fileName) {
    std::vector<LevelProblem> problems;
    Json root;
    try {
        root = Orvane::Services::ParseJson(text);
    } catch (const Orvane::Services::JsonRecordError& e) {
        return {{-1, -1, e.problem()}};
    }
    auto list = root.is_object() ? root.find("levels") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array())
        return {{-1, -1, "expected an object with a list \"levels\""}};
    for (std::size_t i = 0; i < list->size(); ++i) {
        const int index = static_cast<int>(i);
        // Unreadable level members keep their defaults, under which the swap checks are silent.
        const LevelDefinition level = ReadOneLevel((*list)[i], index, problems);
        for (LevelProblem& p : CheckLevel(level, index)) problems.push_back(std::move(p));
    }
    // The levels are read again for the pack checks, with their problems dropped because the first
    // loop has reported them. Unreadable levels still take a place, so indices match the list.
    std::vector<LevelDefinition> levels;
    for (const Json& j : *list) {
        std::vector<LevelProblem> ignored;
        levels.push_back(ReadOneLevel(j, -1, ignored));
    }
    LevelPack pack;
    try {
        ReadPackData(root, pack);
        for (const PackProblem& p :
             CheckPackData(levels, pack.spiderData ? &*pack.spiderData : nullptr, pack.goalData))
            problems.push_back({-1, -1, p.member + ": " + p.text});
    } catch (const Orvane::Services::JsonRecordError& e) {
        problems.push_back({-1, -1, Reason(e)});
    }
    // A failure here becomes one problem for the whole list.
    if (problems.empty()) {
        // Whatever passes here must also load in the game.
        try {
            ParseLevelList(text, fileName);
        } catch (const Orvane::Services::JsonRecordError& e) {
            problems.push_back({-1, -1, Reason(e)});
        }
    }
    return problems;
}

std::vector<LevelProblem> ValidateLevelFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{-1, -1, "cannot be read"}};
    std::ostringstream text;
    // An empty file yields an empty string, which goes on to the parser like other text.
    text << in.rdbuf();
    return ValidateLevelListText(text.str(), path);
}
