#include "tools/levels/level_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/level_list.h"
#include "tools/levels/board_fit.h"
#include "tools/levels/level_validator.h"

namespace {

using Json = nlohmann::ordered_json;
using Orvane::Services::JsonRecordError;

float RoundTo(float v, float step) { return std::round(v / step) * step + 0.f; }

// Closer than this, the card behind would hardly show at all.
constexpr float MinCentreDistance = 0.25f;

// Deeper layers first; within a layer in the order the shapes placed them.
bool DrawnBefore(const LayoutCard& a, const LayoutCard& b) { return a.layer < b.layer; }

std::vector<std::int32_t> PickFrozen(const LevelDefinition& level, const LevelSettings& s, const std::string& file,
                                     const std::string& member) {
    std::set<std::int32_t> frozen;
    for (std::int32_t id : s.frozenCards) {
        if (id < 0 || id >= static_cast<std::int32_t>(level.cards.size()))
            throw JsonRecordError(file, member + ".frozenCards", "no card " + std::to_string(id));
        frozen.insert(id);
    }
    std::vector<std::int32_t> covered;
    for (const CardData& c : level.cards)
        if (!c.isCardOpen && !frozen.count(c.cardID)) covered.push_back(c.cardID);
    if (s.frozen > static_cast<int>(covered.size()))
        throw JsonRecordError(file, member + ".frozen",
                              std::to_string(s.frozen) + " frozen cards asked, " +
                                  std::to_string(covered.size()) + " covered cards to freeze");
    // Spread evenly over the covered cards, from the back of the board to the front.
    for (int k = 0; k < s.frozen; ++k)
        frozen.insert(covered[static_cast<std::size_t>((2 * k + 1) * static_cast<int>(covered.size()) / (2 * s.frozen))]);
    return {frozen.begin(), frozen.end()};
}

float UnitsSizeFor(const BoardBounds& b, const LevelSettings& s, const std::string& file, const std::string& member) {
    if (s.cameraUnitsSize > 0) return s.cameraUnitsSize;
    if (auto u = BoardFit::SmallestUnitsSize(b.Width(), b.Height())) return *u;
    BoardBounds centred = b;
    const float cx = (b.left + b.right) / 2, cy = (b.bottom + b.top) / 2 - BoardFit::BandCentre(BoardFit::MaxUnitsSize);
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

GeneratedLevel GenerateLevel(const Layout& layout, const LevelSettings& s, int index, const std::string& file) {
    const std::string member = "levels[" + std::to_string(index) + "]";
    std::vector<LayoutCard> cards = layout.cards;
    if (cards.size() > LevelDefinition::MaxCards)
        throw JsonRecordError(file, member,
                              "layout '" + layout.name + "' places " + std::to_string(cards.size()) +
                                  " cards, at most " + std::to_string(LevelDefinition::MaxCards) + " fit");
    std::stable_sort(cards.begin(), cards.end(), DrawnBefore);

    BoardBounds raw;
    for (const LayoutCard& c : cards) raw.Include(c.footprint);
    const float units = UnitsSizeFor(raw, s, file, member);
    const Engine::Vector2 shift{-(raw.left + raw.right) / 2, BoardFit::BandCentre(units) - (raw.bottom + raw.top) / 2};

    GeneratedLevel out;
    out.layout = layout.name;
    LevelDefinition& level = out.level;
    std::vector<CardFootprint> placed;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardFootprint fp = cards[i].footprint;
        fp.centre = {RoundTo(fp.centre.x + shift.x, 1e-3f), RoundTo(fp.centre.y + shift.y, 1e-3f)};
        fp.rotation = RoundTo(fp.rotation, 0.01f);
        for (std::size_t j = 0; j < placed.size(); ++j)
            if (std::hypot(fp.centre.x - placed[j].centre.x, fp.centre.y - placed[j].centre.y) < MinCentreDistance)
                throw JsonRecordError(
                    file, member,
                    "layout '" + layout.name + "': " + cards[i].origin + " lies on " + cards[j].origin);
        CardData d;
        d.cardID = static_cast<std::int32_t>(i);
        d.position = {fp.centre.x, fp.centre.y, 0};
        d.rotation = fp.rotation;
        for (std::size_t j = 0; j < placed.size(); ++j)
            if (OverlapDepth(fp, placed[j]) > layout.minOverlap) d.bottomCardsIdList.push_back(static_cast<std::int32_t>(j));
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
    std::set<std::int32_t> covered;
    for (const CardData& c : level.cards) covered.insert(c.bottomCardsIdList.begin(), c.bottomCardsIdList.end());
    for (CardData& c : level.cards) c.isCardOpen = !covered.count(c.cardID);
    if (s.cameraUnitsSize > 0) {
        std::string why;
        for (const auto& m : BoardFit::Misfits(out.bounds, s.cameraUnitsSize)) why += "; " + m;
        if (!why.empty())
            throw JsonRecordError(file, member + ".cameraUnitsSize", "the board does not fit" + why);
    }
    for (std::int32_t id : PickFrozen(level, s, file, member)) level.cards[static_cast<std::size_t>(id)].isFrozen = true;

    level.price = s.price;
    level.difficulty = s.difficulty;
    level.swapsRemaining = s.swapsRemaining;
    level.starsDifficulty = s.starsDifficulty;
    level.startSwapCard = s.startSwapCard;
    level.cameraUnitsSize = units;
    level.levelIcon = s.levelIcon.empty() ? "LevelIcon_" + std::to_string(index) : s.levelIcon;
    level.isLevelHard = s.isLevelHard;
    level.hasFreeze = std::any_of(level.cards.begin(), level.cards.end(), [](const CardData& c) { return c.isFrozen; });
    level.hasKeys = std::any_of(level.cards.begin(), level.cards.end(),
                                [](const CardData& c) { return c.lockStatus != CardLockStatus::Unlocked; });

    const auto problems = CheckLevel(level, index);
    if (!problems.empty()) {
        std::string why;
        for (const auto& p : problems) why += "; " + DescribeProblem(p, "level");
        throw JsonRecordError(file, member, "layout '" + layout.name + "' makes a faulty level" + why);
    }
    return out;
}

namespace {

class EntryReader {
public:
    EntryReader(const Json& j, const std::string& file, std::string member) : j_(j), file_(file), member_(std::move(member)) {}
    [[noreturn]] void Fail(const std::string& name, const std::string& what) const {
        throw JsonRecordError(file_, member_ + "." + name, what);
    }
    const Json* Find(const char* name) const {
        auto it = j_.find(name);
        return it == j_.end() || it->is_null() ? nullptr : &*it;
    }
    float Number(const char* name, float fallback, float lo, float hi) const {
        const Json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_number() || v->get<double>() < lo || v->get<double>() > hi)
            Fail(name, "expected a number from " + Short(lo) + " to " + Short(hi));
        return v->get<float>();
    }
    std::int64_t Whole(const char* name, std::int64_t fallback, std::int64_t lo, std::int64_t hi) const {
        const Json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_number_integer() || v->get<std::int64_t>() < lo || v->get<std::int64_t>() > hi)
            Fail(name, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v->get<std::int64_t>();
    }
    bool Flag(const char* name, bool fallback) const {
        const Json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(name, "expected true or false");
        return v->get<bool>();
    }
    std::string Text(const char* name, bool required) const {
        const Json* v = Find(name);
        if (!v) {
            if (required) Fail(name, "missing");
            return "";
        }
        if (!v->is_string() || v->get<std::string>().empty()) Fail(name, "expected a text");
        return v->get<std::string>();
    }
    const Json& json() const { return j_; }

private:
    static std::string Short(float v) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        return std::string(buffer, end);
    }
    const Json& j_;
    const std::string& file_;
    std::string member_;
};

const std::set<std::string> kEntryMembers = {"layout",       "note",        "difficulty", "swapsRemaining",
                                             "price",        "starsDifficulty", "startSwapCard", "isLevelHard",
                                             "levelIcon",    "cameraUnitsSize", "frozen",     "frozenCards"};

LevelSettings ReadEntry(const Json& j, const std::string& file, int index) {
    const std::string member = "levels[" + std::to_string(index) + "]";
    if (!j.is_object()) throw JsonRecordError(file, member, "expected a level entry");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kEntryMembers.count(it.key()))
            throw JsonRecordError(file, member + "." + it.key(), "unknown member");
    const EntryReader r(j, file, member);
    LevelSettings s;
    s.layout = r.Text("layout", true);
    s.difficulty = r.Number("difficulty", s.difficulty, 0, 1);
    s.swapsRemaining = static_cast<std::int16_t>(r.Whole("swapsRemaining", 0, 0, 52));
    s.price = static_cast<std::int32_t>(r.Whole("price", s.price, 0, 100000));
    s.starsDifficulty = static_cast<std::int32_t>(r.Whole("starsDifficulty", 0, -100000, 100000));
    s.isLevelHard = r.Flag("isLevelHard", false);
    s.levelIcon = r.Text("levelIcon", false);
    s.cameraUnitsSize = r.Number("cameraUnitsSize", 0, 0, 200);
    s.frozen = static_cast<int>(r.Whole("frozen", 0, 0, 50));
    if (const Json* start = r.Find("startSwapCard")) {
        if (!start->is_object()) r.Fail("startSwapCard", "expected {\"suit\": \"Hearts\", \"number\": 7}");
        const EntryReader card(*start, file, member + ".startSwapCard");
        const auto suit = SuitFromName(card.Text("suit", true));
        if (!suit || *suit == Suit::Joker) card.Fail("suit", "expected Spades, Hearts, Diamonds or Clubs");
        s.startSwapCard = {*suit, static_cast<std::int32_t>(card.Whole("number", -1, 1, 13))};
        if (s.startSwapCard.cardNumber < 1) card.Fail("number", "missing");
    }
    if (const Json* ids = r.Find("frozenCards")) {
        if (!ids->is_array()) r.Fail("frozenCards", "expected a list of card ids");
        for (const Json& id : *ids) {
            if (!id.is_number_integer()) r.Fail("frozenCards", "expected a list of card ids");
            s.frozenCards.push_back(id.get<std::int32_t>());
        }
    }
    return s;
}

}  // namespace

std::vector<LevelSettings> ParsePack(const Json& j, const std::string& file) {
    if (!j.is_object() || !j.contains("levels") || !j["levels"].is_array())
        throw JsonRecordError(file, "", "expected an object with a list \"levels\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "levels" && it.key() != "note")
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
    return out + "]}\n";
}
