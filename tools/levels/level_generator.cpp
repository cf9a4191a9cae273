/*
 * Turns a designer's pack into finished levels and writes them out as list text. GeneratePack
 * reads the pack, has ParsePack turn its entries into settings, loads the layout each entry names
 * and passes both to GenerateLevel, which places, links, freezes and checks the cards. PackOf
 * joins finished levels with the boss marks, spider and goals of the same pack JSON, and
 * LevelPackText writes the result. A card's id is its index in the sorted card list, and an
 * entry's position in the pack is its level index. Refused input is thrown as JsonRecordError with
 * the file and the member at fault.
 */
#include "tools/levels/level_generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/level_checks.h"
#include "core/level_list.h"
#include "platform/services/json_record.h"
#include "tools/levels/board_fit.h"
#include "tools/levels/level_validator.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvane::Services::JsonRecordError;

// Adding 0.f turns a negative zero into plain zero: -0.0004 at step 0.001 rounds to -0, which
// could otherwise reach the level text with a minus sign.
float RoundTo(float v, float step) {
    return std::round(v / step) * step + 0.f;
}

// Closer than this, the card behind would hardly show at all.
constexpr float MinCentreDistance = 0.25f;

// Deeper layers first; within a layer in the order the shapes placed them.
bool DrawnBefore(const LayoutCard& a, const LayoutCard& b) {
    // Cards of one layer compare as equivalent, so their order survives through std::stable_sort
    // in GenerateLevel; std::sort could shuffle them and with them the card ids.
    return a.layer < b.layer;
}

// Returns the ids named in frozenCards plus s.frozen more chosen among the covered cards. It reads
// isCardOpen, so the open flags must be settled before the call.
std::vector<std::int32_t> PickFrozen(const LevelDefinition& level, const LevelSettings& s,
                                     const std::string& file, const std::string& member) {
    std::set<std::int32_t> frozen;
    // Named ids may belong to open cards too. The range check matters because the caller indexes
    // level.cards with the returned ids; an id named twice counts once.
    for (std::int32_t id : s.frozenCards) {
        if (id < 0 || id >= static_cast<std::int32_t>(level.cards.size()))
            throw JsonRecordError(file, member + ".frozenCards", "no card " + std::to_string(id));
        frozen.insert(id);
    }
    // Cards frozen by name are left out, so s.frozen comes on top of them.
    std::vector<std::int32_t> covered;
    for (const CardData& c : level.cards)
        if (!c.isCardOpen && !frozen.count(c.cardID)) covered.push_back(c.cardID);
    // This limit keeps the picks below distinct, as neighbouring picks then lie at least one index
    // apart. Each pick is the middle of one of s.frozen equal stretches: 3 out of 10 covered cards
    // gives 10/6, 30/6 and 50/6, so indices 1, 5 and 8.
    if (s.frozen > static_cast<int>(covered.size()))
        throw JsonRecordError(file, member + ".frozen",
                              std::to_string(s.frozen) + " frozen cards asked, " +
                                  std::to_string(covered.size()) + " covered cards to freeze");
    // Spread evenly over the covered cards, from the back of the board to the front.
    for (int k = 0; k < s.frozen; ++k)
        frozen.insert(covered[static_cast<std::size_t>((2 * k + 1) * static_cast<int>(covered.size()) /
                                                       (2 * s.frozen))]);
    return {frozen.begin(), frozen.end()};
}

// A positive size from the entry is returned untested, since GenerateLevel checks it against the
// placed cards. Otherwise the smallest fitting size is taken, and a board without one throws with
// the reasons.
float UnitsSizeFor(const BoardBounds& b, const LevelSettings& s, const std::string& file,
                   const std::string& member) {
    if (s.cameraUnitsSize > 0) return s.cameraUnitsSize;
    if (auto u = BoardFit::SmallestUnitsSize(b.Width(), b.Height())) return *u;
    // The bounds are moved to where the board would sit at the largest size, so the misfits
    // reported come from its extent and not from an off-centre layout. A board from x = -2 to 6
    // has cx = 2 and becomes -4 to 4.
    BoardBounds centred = b;
    const float cx = (b.left + b.right) / 2,
                cy = (b.bottom + b.top) / 2 - BoardFit::BandCentre(BoardFit::MaxUnitsSize);
    centred.left -= cx;
    centred.right -= cx;
    centred.bottom -= cy;
    centred.top -= cy;
    std::string why;
    for (const auto& m : BoardFit::Misfits(centred, BoardFit::MaxUnitsSize)) why += "; " + m;
    throw JsonRecordError(file, member,
                          "the board does not fit a phone in portrait even at units size " +
                              std::to_string(static_cast<int>(BoardFit::MaxUnitsSize)) + why);
}

}  // namespace

GeneratedLevel GenerateLevel(const Layout& layout, const LevelSettings& s, int index,
                             const std::string& file) {
    const std::string member = "levels[" + std::to_string(index) + "]";
    std::vector<LayoutCard> cards = layout.cards;
    if (cards.size() > LevelDefinition::MaxCards)
        throw JsonRecordError(file, member,
                              "layout '" + layout.name + "' places " + std::to_string(cards.size()) +
                                  " cards, at most " + std::to_string(LevelDefinition::MaxCards) + " fit");
    // From here on a card's index is its final id: cards, placed and level.cards are filled in
    // step, so index j means the same card in each.
    std::stable_sort(cards.begin(), cards.end(), DrawnBefore);

    BoardBounds raw;
    for (const LayoutCard& c : cards) raw.Include(c.footprint);
    // The size must be known before the shift, because the centre of the free band depends on it.
    const float units = UnitsSizeFor(raw, s, file, member);
    const Engine::Vector2 shift{-(raw.left + raw.right) / 2,
                                BoardFit::BandCentre(units) - (raw.bottom + raw.top) / 2};

    GeneratedLevel out;
    out.layout = layout.name;
    LevelDefinition& level = out.level;
    std::vector<CardFootprint> placed;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardFootprint fp = cards[i].footprint;
        // Rounding comes before the distance and overlap tests, so covering is decided on the
        // coordinates the level stores. Rounded afterwards, an overlap close to minOverlap could
        // tip the other way.
        fp.centre = {RoundTo(fp.centre.x + shift.x, 1e-3f), RoundTo(fp.centre.y + shift.y, 1e-3f)};
        fp.rotation = RoundTo(fp.rotation, 0.01f);
        for (std::size_t j = 0; j < placed.size(); ++j)
            if (std::hypot(fp.centre.x - placed[j].centre.x, fp.centre.y - placed[j].centre.y) <
                MinCentreDistance)
                throw JsonRecordError(
                    file, member,
                    "layout '" + layout.name + "': " + cards[i].origin + " lies on " + cards[j].origin);
        CardData d;
        d.cardID = static_cast<std::int32_t>(i);
        d.position = {fp.centre.x, fp.centre.y, 0};
        d.rotation = fp.rotation;
        // Placed holds lower ids only, so covering can never form a cycle. The layer is not
        // consulted here: of two overlapping cards in one layer, the later one covers the earlier.
        // A depth equal to minOverlap does not count.
        for (std::size_t j = 0; j < placed.size(); ++j)
            if (OverlapDepth(fp, placed[j]) > layout.minOverlap)
                d.bottomCardsIdList.push_back(static_cast<std::int32_t>(j));
        if (cards[i].fixedValue) {
            d.isCardActive = true;
            d.cardStats = *cards[i].fixedValue;
        }
        d.lockStatus = cards[i].lockStatus;
        d.keyLockColor = cards[i].keyLockColor;
        level.cards.push_back(std::move(d));
        placed.push_back(fp);
        out.bounds.Include(fp);
    }
    // A card is open when no other card lists it. If card 2 covers cards 0 and 1, the set is {0,
    // 1} and card 2 is open.
    std::set<std::int32_t> covered;
    for (const CardData& c : level.cards)
        covered.insert(c.bottomCardsIdList.begin(), c.bottomCardsIdList.end());
    for (CardData& c : level.cards) c.isCardOpen = !covered.count(c.cardID);
    // A size set in the entry is tested here, against the bounds of the shifted and rounded cards;
    // a computed one was already chosen to fit by UnitsSizeFor.
    if (s.cameraUnitsSize > 0) {
        std::string why;
        for (const auto& m : BoardFit::Misfits(out.bounds, s.cameraUnitsSize)) why += "; " + m;
        if (!why.empty())
            throw JsonRecordError(file, member + ".cameraUnitsSize", "the board does not fit" + why);
    }
    // Needs the open flags set above. PickFrozen returns its whole list before the first card is
    // marked, so marking cannot influence the choice.
    for (std::int32_t id : PickFrozen(level, s, file, member))
        level.cards[static_cast<std::size_t>(id)].isFrozen = true;

    level.price = s.price;
    level.difficulty = s.difficulty;
    level.swapsRemaining = s.swapsRemaining;
    level.starsDifficulty = s.starsDifficulty;
    level.startSwapCard = s.startSwapCard;
    level.cameraUnitsSize = units;
    level.levelIcon = s.levelIcon.empty() ? "LevelIcon_" + std::to_string(index) : s.levelIcon;
    level.isLevelHard = s.isLevelHard;
    // Both flags are derived from the cards, so this has to follow the freezing.
    level.hasFreeze =
        std::any_of(level.cards.begin(), level.cards.end(), [](const CardData& c) { return c.isFrozen; });
    level.hasKeys = std::any_of(level.cards.begin(), level.cards.end(),
                                [](const CardData& c) { return c.lockStatus != CardLockStatus::Unlocked; });

    // Runs last because it judges the completed level. The problems are joined into one message;
    // one with level 3 and cardID 5 reads "; level: level 3: card 5: ...".
    const auto problems = CheckLevel(level, index);
    if (!problems.empty()) {
        std::string why;
        for (const auto& p : problems) why += "; " + DescribeProblem(p, "level");
        throw JsonRecordError(file, member, "layout '" + layout.name + "' makes a faulty level" + why);
    }
    return out;
}

namespace {

// A pack entry as the designer writes it; the swap card by suit name.
struct SwapCardEntry {
    std::optional<std::string> suit;
    std::optional<std::int32_t> number;
};
// The optionals keep "not written" apart from zero or an empty text, which lets ReadEntry apply
// defaults or report a missing member. For frozenCards, absent and empty both name no card.
struct PackEntry {
    std::optional<std::string> layout, note, levelIcon;
    std::optional<float> difficulty, cameraUnitsSize;
    std::optional<std::int16_t> swapsRemaining;
    std::optional<std::int32_t> price, starsDifficulty, frozen;
    std::optional<bool> isLevelHard;
    std::optional<SwapCardEntry> startSwapCard;
    std::vector<std::int32_t> frozenCards;
};

}  // namespace

namespace Orvane::Services {

// C++ wants a specialisation declared before the first use that would instantiate it, so it stands
// ahead of ReadEntry, with the unnamed namespace closed and reopened around it.
template <>
struct JsonMembers<SwapCardEntry> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("suit", &SwapCardEntry::suit),
                          JsonField("number", &SwapCardEntry::number).Within(1, 13)};
    }
};
template <>
struct JsonMembers<PackEntry> {
    static constexpr auto Fields() {
        using E = PackEntry;
        // ReadEntry refuses members not listed here, so a new setting needs a field in PackEntry,
        // a line here and a copy into LevelSettings. The ids in frozenCards get no limits, as the
        // card count is not known yet; PickFrozen checks them.
        return std::tuple{JsonField("layout", &E::layout),
                          JsonField("note", &E::note),
                          JsonField("difficulty", &E::difficulty).Within(0, 1),
                          JsonField("swapsRemaining", &E::swapsRemaining).Within(0, 52),
                          JsonField("price", &E::price).Within(0, 100000),
                          JsonField("starsDifficulty", &E::starsDifficulty).Within(-100000, 100000),
                          JsonField("startSwapCard", &E::startSwapCard),
                          JsonField("isLevelHard", &E::isLevelHard),
                          JsonField("levelIcon", &E::levelIcon),
                          JsonField("cameraUnitsSize", &E::cameraUnitsSize).Within(0, 200),
                          JsonField("frozen", &E::frozen).Within(0, 50),
                          JsonField("frozenCards", &E::frozenCards)};
    }
};

}  // namespace Orvane::Services

namespace {

LevelSettings ReadEntry(const Json& j, const std::string& file, int index) {
    const std::string member = "levels[" + std::to_string(index) + "]";
    PackEntry e;
    // The object test throws inside the try, so its error gains the same member prefix and file
    // name as those from FromJson.
    try {
        if (!j.is_object()) throw JsonRecordError("", "expected a level entry");
        Json plain = j;  // the spider and goal members are read by PackOf
        plain.erase("boss");
        plain.erase("goal");
        Orvane::Services::FromJson(plain, e, {.refuseUnknownMembers = true});
    } catch (const JsonRecordError& error) {
        throw error.Under(member).InFile(file);
    }
    // Throws on each call, so code after a test may rely on the value: e.layout is dereferenced
    // right after its missing case.
    const auto fail = [&](const char* name, const char* what) {
        throw JsonRecordError(file, member + "." + name, what);
    };
    if (!e.layout) fail("layout", "missing");
    if (e.layout->empty()) fail("layout", "expected a text");
    if (e.levelIcon && e.levelIcon->empty()) fail("levelIcon", "expected a text");
    LevelSettings s;
    s.layout = *e.layout;
    s.difficulty = e.difficulty.value_or(s.difficulty);
    s.swapsRemaining = e.swapsRemaining.value_or(0);
    s.price = e.price.value_or(s.price);
    s.starsDifficulty = e.starsDifficulty.value_or(0);
    s.isLevelHard = e.isLevelHard.value_or(false);
    // An absent icon becomes an empty text, for which GenerateLevel builds a name from the index.
    s.levelIcon = e.levelIcon.value_or("");
    s.cameraUnitsSize = e.cameraUnitsSize.value_or(0);
    s.frozen = e.frozen.value_or(0);
    s.frozenCards = e.frozenCards;
    // Suit and number belong together: one without the other is an error, while leaving out the
    // whole member keeps the default CardStats. Joker is refused like an unknown name.
    if (e.startSwapCard) {
        if (!e.startSwapCard->suit) fail("startSwapCard.suit", "missing");
        const auto suit = SuitFromName(*e.startSwapCard->suit);
        if (!suit || *suit == Suit::Joker)
            fail("startSwapCard.suit", "expected Spades, Hearts, Diamonds or Clubs");
        if (!e.startSwapCard->number) fail("startSwapCard.number", "missing");
        s.startSwapCard = {*suit, *e.startSwapCard->number};
    }
    return s;
}

}  // namespace

std::vector<LevelSettings> ParsePack(const Json& j, const std::string& file) {
    // The contains test must come first, because operator[] on a const object requires the key to
    // exist.
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array())
        throw JsonRecordError(file, "", "expected an object with a list \"levels\"");
    // "spider" is let through without being read; PackOf handles it.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "levels" && it.key() != "note" && it.key() != "spider")
            throw JsonRecordError(file, it.key(), "unknown member");
    std::vector<LevelSettings> entries;
    for (std::size_t i = 0; i < j["levels"].size(); ++i)
        entries.push_back(ReadEntry(j["levels"][i], file, static_cast<int>(i)));
    return entries;
}

std::vector<GeneratedLevel> GeneratePack(const std::string& packPath) {
    const Json j = ReadJsonFile(packPath);
    const auto folder = std::filesystem::path(packPath).parent_path();
    std::vector<GeneratedLevel> levels;
    int index = 0;
    // All entries are parsed before the first layout is loaded, so a faulty entry is reported
    // ahead of layout trouble. Any failure ends the run without returning levels.
    for (const LevelSettings& s : ParsePack(j, packPath)) {
        const Layout layout = LoadLayout((folder / (s.layout + ".json")).string());
        levels.push_back(GenerateLevel(layout, s, index++, packPath));
    }
    return levels;
}

std::string LevelListText(const std::vector<LevelDefinition>& levels) {
    const Json list = LevelListToJson(levels);
    std::string out = "{\"levels\": [\n";
    const Json& all = list["levels"];
    for (std::size_t l = 0; l < all.size(); ++l) {
        out += "  {\n";
        // Counts members beside the iterator, so that the last one gets no comma.
        std::size_t m = 0;
        for (auto it = all[l].begin(); it != all[l].end(); ++it, ++m) {
            out += "    \"" + it.key() + "\": ";
            if (it.key() == "cards") {
                out += "[\n";
                for (std::size_t c = 0; c < it->size(); ++c)
                    out += "      " + (*it)[c].dump() + (c + 1 < it->size() ? ",\n" : "\n");
                out += "    ]";
            } else {
                out += it->dump();
            }
            out += m + 1 < all[l].size() ? ",\n" : "\n";
        }
        out += l + 1 < all.size() ? "  },\n" : "  }\n";
    }
    // LevelPackText cuts the final "}" and newline off this text, so a change to the ending must
    // be matched there.
    return out + "]}\n";
}

// Expects a pack that ParsePack accepts: without "levels", at() throws the JSON library's own
// exception. The levels must be in entry order, because boss and goal positions refer to them by
// index.
LevelPack PackOf(const Json& pack, const std::string& file, std::vector<LevelDefinition> levels) {
    Json root = Json::object();
    Json bosses = Json::array();
    Json goals = Json::array();
    const Json& entries = pack.at("levels");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string member = "levels[" + std::to_string(i) + "]";
        if (auto b = entries[i].find("boss"); b != entries[i].end()) {
            if (!b->is_boolean()) throw JsonRecordError(file, member + ".boss", "expected true or false");
            // Stores the entry's position: marks on entries 2 and 4 give [2, 4]. A written false
            // adds nothing.
            if (b->get<bool>()) bosses.push_back(i);
        }
        if (auto g = entries[i].find("goal"); g != entries[i].end()) {
            if (!g->is_object()) throw JsonRecordError(file, member + ".goal", "expected an object");
            if (g->contains("levelTrigger"))
                throw JsonRecordError(file, member + ".goal.levelTrigger",
                                      "set by the entry's place in the list");
            // The goal is copied because the pack is const and the trigger is added here.
            Json goal = *g;
            goal["levelTrigger"] = i;
            goals.push_back(goal);
        }
    }
    if (auto s = pack.find("spider"); s != pack.end()) {
        if (!s->is_object()) throw JsonRecordError(file, "spider", "expected an object");
        if (s->contains("bossLevels"))
            throw JsonRecordError(file, "spider.bossLevels", "set by the entries' \"boss\": true");
        root["spiderData"] = *s;
        // Set even when no entry is a boss, so the spider record then carries an empty list.
        root["spiderData"]["bossLevels"] = bosses;
    } else if (!bosses.empty()) {
        throw JsonRecordError(file, "spider", "missing: the pack has boss levels");
    }
    if (!goals.empty()) root["goalData"] = Json{{"levelGoals", goals}};

    LevelPack out;
    out.levels = std::move(levels);
    try {
        ReadPackData(root, out);
    } catch (const JsonRecordError& e) {
        throw e.InFile(file);
    }
    // Uses out.levels, since the parameter was moved from above. Only the first problem is thrown.
    const auto problems =
        CheckPackData(out.levels, out.spiderData ? &*out.spiderData : nullptr, out.goalData);
    if (!problems.empty()) throw JsonRecordError(file, problems.front().member, problems.front().text);
    return out;
}

std::string LevelPackText(const LevelPack& pack) {
    std::string text = LevelListText(pack.levels);
    const Json j = LevelPackToJson(pack);
    std::string extra;
    for (const char* member : {"spiderData", "goalData"}) {
        auto it = j.find(member);
        if (it == j.end()) continue;
        extra += ",\n\"" + std::string(member) + "\": ";
        if (std::string(member) == "goalData") {
            extra += "{\"levelGoals\": [\n";
            const Json& goals = (*it)["levelGoals"];
            for (std::size_t g = 0; g < goals.size(); ++g)
                extra += "  " + goals[g].dump() + (g + 1 < goals.size() ? ",\n" : "\n");
            extra += "]}";
        } else {
            extra += it->dump();
        }
    }
    // The list text ends in "]}" and a newline. Dropping two characters leaves the "]", to which
    // extra attaches with its leading comma before the object is closed again.
    if (extra.empty()) return text;
    // Before the closing "}" of the list.
    text.erase(text.size() - 2);
    return text + extra + "}\n";
}
