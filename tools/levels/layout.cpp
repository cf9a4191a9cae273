/*
 * Turns a JSON layout file into a flat list of placed cards. The text is parsed and decoded into
 * records whose members are mostly optional, and each shape record is then expanded by the builder
 * for its kind into cards in the shape's own frame. Skips remove cards from that frame, the rest
 * are turned and moved to the shape's anchor, and marks then set fixed values, keys and locks.
 * Skips and marks both name a card by its row and card number, so that numbering must stay
 * unchanged through the steps. Wrong input ends the load with an exception that names the file and
 * the member.
 */
#include "tools/levels/layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/math.h"
#include "platform/services/json_record.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr float RowSpacing = 1.75f;  // neighbours in a row just clear each other (cards are 1.6 wide)
constexpr float RowStep = 1.1f;      // the next row down covers half of the row above
// How far each pyramid layer is raised above the one below when the shape gives no lift.
constexpr float PyramidLift = 0.3f;
constexpr int MaxRun = 12;  // cards in a row, rows in a shape

// The records of a layout file, each member as the designer may write it.
struct FixedMark {
    // A row and a card number, both counted from 0 and the card from the left at a positive dx. An
    // absent list stays empty and is reported as missing later.
    std::vector<std::int32_t> at;
    std::optional<std::string> suit;
    std::optional<std::int32_t> number;
};
struct ColorMark {
    std::vector<std::int32_t> at;
    std::optional<std::string> color;
};
struct ShapeRecord {
    std::optional<std::string> shape;
    // Optional, so that an absent member can take a default chosen where it is read, and a written
    // 0 still counts as a value.
    std::optional<float> x, y, dx, dy, tilt, rotate, fan, arc, lift;
    std::optional<std::int32_t> count, rows, width, cols, base, layers, layer;
    std::optional<bool> brick;
    std::vector<std::vector<std::int32_t>> skip;
    std::vector<FixedMark> fixed;
    std::vector<ColorMark> keys, locks;
};
struct LayoutRecord {
    std::optional<std::string> note;
    std::optional<float> minOverlap;
    std::optional<std::vector<ShapeRecord>> shapes;
};

}  // namespace

namespace Orvane::Services {

// These specializations must stand in the namespace of the JsonMembers template, which is why the
// unnamed namespace closes above and opens again below. A new record member has to be listed here
// to be read, and a shape's member also in one of the shape member tables.
template <>
struct JsonMembers<FixedMark> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("at", &FixedMark::at), JsonField("suit", &FixedMark::suit),
                          JsonField("number", &FixedMark::number)};
    }
};
template <>
struct JsonMembers<ColorMark> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("at", &ColorMark::at), JsonField("color", &ColorMark::color)};
    }
};
template <>
struct JsonMembers<ShapeRecord> {
    static constexpr auto Fields() {
        using S = ShapeRecord;
        return std::tuple{
            JsonField("shape", &S::shape), JsonField("x", &S::x),           JsonField("y", &S::y),
            JsonField("dx", &S::dx),       JsonField("dy", &S::dy),         JsonField("layer", &S::layer),
            JsonField("tilt", &S::tilt),   JsonField("rotate", &S::rotate), JsonField("skip", &S::skip),
            JsonField("fixed", &S::fixed), JsonField("keys", &S::keys),     JsonField("locks", &S::locks),
            JsonField("count", &S::count), JsonField("fan", &S::fan),       JsonField("arc", &S::arc),
            JsonField("rows", &S::rows),   JsonField("width", &S::width),   JsonField("cols", &S::cols),
            JsonField("brick", &S::brick), JsonField("base", &S::base),     JsonField("layers", &S::layers),
            JsonField("lift", &S::lift)};
    }
};
template <>
struct JsonMembers<LayoutRecord> {
    static constexpr auto Fields() {
        return std::tuple{JsonField("note", &LayoutRecord::note),
                          JsonField("minOverlap", &LayoutRecord::minOverlap).Within(0, 1),
                          JsonField("shapes", &LayoutRecord::shapes)};
    }
};

}  // namespace Orvane::Services

namespace {

using Orvane::Services::JsonRecordError;

// A card of a shape in the shape's own frame, before it is turned and moved to its anchor.
struct ShapeCard {
    // The place that skips and marks refer to. It is given once by the builder and is not
    // renumbered when other cards are skipped.
    int row = 0, col = 0;
    float x = 0, y = 0;
    float tilt = 0;
    int layer = 0;
};

// A shape's record with the checks its kind adds; failures name the member under the shape.
class ShapeReader {
public:
    ShapeReader(const ShapeRecord& record, std::string file, std::string path)
        : r_(record), file_(std::move(file)), path_(std::move(path)) {}

    // Joins the member to the shape's path, as in shapes[2].fixed[0].suit; an empty member blames
    // the shape as a whole. It does not return, so callers may use a checked optional straight
    // after it.
    [[noreturn]] void Fail(const std::string& member, const std::string& what) const {
        throw JsonRecordError(file_, member.empty() ? path_ : path_ + "." + member, what);
    }
    static float Number(const std::optional<float>& v, float fallback) { return v.value_or(fallback); }
    // A fallback below lo marks the member as required: count has fallback 0 and lo 1, so leaving
    // it out fails. Otherwise the fallback is returned as it is, without a check against hi.
    int Whole(const std::optional<std::int32_t>& v, const char* name, int fallback, int lo, int hi) const {
        if (!v) {
            if (fallback < lo) Fail(name, "missing");
            return fallback;
        }
        if (*v < lo || *v > hi)
            Fail(name, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return *v;
    }
    const ShapeRecord& record() const { return r_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    // Held by reference, so the record must outlive the reader.
    const ShapeRecord& r_;
    std::string file_;
    std::string path_;
};

// Cards of one row, centred on x = 0.
void AddRow(std::vector<ShapeCard>& cards, int row, int count, float dx, float y, int layer) {
    // Three cards at 1.75 lie at -1.75, 0 and 1.75; four lie at -2.625, -0.875, 0.875 and 2.625. A
    // count of 0 adds nothing.
    for (int k = 0; k < count; ++k)
        cards.push_back(
            {row, k, (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * dx, y, 0, layer});
}

std::vector<ShapeCard> RowShape(const ShapeReader& r, float dx) {
    const ShapeRecord& j = r.record();
    const int count = r.Whole(j.count, "count", 0, 1, MaxRun);
    const float fan = ShapeReader::Number(j.fan, 0), arc = ShapeReader::Number(j.arc, 0);
    std::vector<ShapeCard> cards;
    AddRow(cards, 0, count, dx, 0, 0);
    const float half = static_cast<float>(count - 1) / 2;
    for (ShapeCard& c : cards) {
        // A single card has half 0 and would divide by zero, so it takes the middle, t = 0. With
        // five cards t runs -1, -0.5, 0, 0.5, 1.
        const float t = half > 0 ? (static_cast<float>(c.col) - half) / half : 0;  // -1 .. 1
        // A parabola: the end cards stay at 0 and the middle rises by arc. With arc 1, the second
        // of five cards lies at 0.75.
        c.y = arc * (1 - t * t);
        // The fan is the whole angle between the end cards: fan 20 tilts the leftmost by +10
        // degrees and the rightmost by -10, so the row opens upward.
        c.tilt = -fan / 2 * t;
    }
    return cards;
}

std::vector<ShapeCard> PeakShape(const ShapeReader& r, float dx, float dy) {
    const int rows = r.Whole(r.record().rows, "rows", 0, 1, MaxRun);
    std::vector<ShapeCard> cards;
    // Each row has one card more than the row above and a layer one higher, so a card lies half a
    // spacing to the side of those it covers.
    for (int i = 0; i < rows; ++i) AddRow(cards, i, i + 1, dx, -static_cast<float>(i) * dy, i);
    return cards;
}

std::vector<ShapeCard> PeaksShape(const ShapeReader& r, float dx, float dy) {
    const int count = r.Whole(r.record().count, "count", 0, 1, 6);
    // At least two rows, because with one the distance between peaks would be 0 and they would all
    // merge into a single card.
    const int rows = r.Whole(r.record().rows, "rows", 0, 2, MaxRun);
    // Three peaks of four rows at 1.75 stand 5.25 apart, and their bottom row has 10 cards, not
    // 12, since two places are shared.
    const float apart = static_cast<float>(rows - 1) * dx;  // the peaks' bottom rows share a card
    std::vector<ShapeCard> cards;
    for (int i = 0; i < rows; ++i) {
        std::vector<float> xs;
        for (int p = 0; p < count; ++p) {
            const float apex = (static_cast<float>(p) - static_cast<float>(count - 1) / 2) * apart;
            for (int k = 0; k <= i; ++k)
                xs.push_back(apex + (static_cast<float>(k) - static_cast<float>(i) / 2) * dx);
        }
        // Sorting brings shared places next to each other, as std::unique drops only neighbours.
        // The tolerance is needed because the same place reached from two peaks can differ by
        // float rounding. Card numbers are given after the merge, so they run from left to right
        // across all the peaks.
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
                 xs.end());
        for (std::size_t k = 0; k < xs.size(); ++k)
            cards.push_back({i, static_cast<int>(k), xs[k], -static_cast<float>(i) * dy, 0, i});
    }
    return cards;
}

std::vector<ShapeCard> DiamondShape(const ShapeReader& r, float dx, float dy) {
    const int width = r.Whole(r.record().width, "width", 0, 1, MaxRun);
    std::vector<ShapeCard> cards;
    // Rows grow by a card up to width and then shrink: width 4 gives 1, 2, 3, 4, 3, 2, 1. The
    // limit on width is for the widest row; the number of rows is 2 * width - 1.
    for (int i = 0; i < 2 * width - 1; ++i)
        AddRow(cards, i, i < width ? i + 1 : 2 * width - 1 - i, dx, -static_cast<float>(i) * dy, i);
    return cards;
}

std::vector<ShapeCard> WallShape(const ShapeReader& r, float dx, float dy) {
    const int rows = r.Whole(r.record().rows, "rows", 0, 1, MaxRun);
    const int cols = r.Whole(r.record().cols, "cols", 0, 1, MaxRun);
    const bool brick = r.record().brick.value_or(true);
    std::vector<ShapeCard> cards;
    for (int i = 0; i < rows; ++i) {
        // AddRow centres each row, so one card fewer shifts an odd row by half a spacing: cols 5
        // gives 5, 4, 5. With one column the odd rows of a brick wall are empty, yet they still
        // take up a row number and a layer.
        const int count = brick && i % 2 == 1 ? cols - 1 : cols;
        AddRow(cards, i, count, dx, -static_cast<float>(i) * dy, i);
    }
    return cards;
}

std::vector<ShapeCard> PyramidShape(const ShapeReader& r, float dx) {
    const int base = r.Whole(r.record().base, "base", 0, 1, MaxRun);
    // By default the pyramid is built up to a single card. More layers than base would give rows
    // without cards, so base is also the upper limit.
    const int layers = r.Whole(r.record().layers, "layers", base, 1, base);
    const float lift = ShapeReader::Number(r.record().lift, PyramidLift);
    std::vector<ShapeCard> cards;
    // Row 0 is the widest and lowest, and later rows go up, not down as in the other stacked
    // shapes. Base 5 with 3 layers gives 5, 4 and 3 cards at heights 0, 0.3 and 0.6. The height
    // comes from lift; dy plays no part.
    for (int i = 0; i < layers; ++i) AddRow(cards, i, base - i, dx, static_cast<float>(i) * lift, i);
    return cards;
}

std::pair<int, int> Place(const std::vector<std::int32_t>& at, const ShapeReader& r,
                          const std::string& member) {
    // Only the length is checked here. A negative or too large number is caught by the callers,
    // when no card has that place.
    if (at.size() != 2) r.Fail(member, "expected [row, card]");
    return {at[0], at[1]};
}

// Applies the shape's place marks to its cards; every mark must name a card of the shape.
void ApplyMarks(const ShapeReader& r, std::vector<ShapeCard>& shape, std::vector<LayoutCard>& out) {
    // Needs out to hold the placed cards in the same order as shape, since an index found in one
    // is used in the other. Skipped cards are already gone, so a mark on one of them fails.
    std::map<std::pair<int, int>, std::size_t> index;
    for (std::size_t i = 0; i < shape.size(); ++i) index[{shape[i].row, shape[i].col}] = i;
    auto find = [&](const std::vector<std::int32_t>& at, const std::string& member) -> LayoutCard& {
        const auto place = Place(at, r, member);
        auto it = index.find(place);
        if (it == index.end())
            r.Fail(member, "no card at row " + std::to_string(place.first) + ", card " +
                               std::to_string(place.second));
        return out[it->second];
    };
    const auto& fixed = r.record().fixed;
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const std::string member = "fixed[" + std::to_string(i) + "]";
        if (!fixed[i].suit) r.Fail(member + ".suit", "expected a text");
        const auto suit = SuitFromName(*fixed[i].suit);
        if (!suit) r.Fail(member + ".suit", "expected Spades, Hearts, Diamonds, Clubs or Joker");
        // The lower bound decides whether the number may be left out: a Joker has 0, equal to the
        // fallback, and any other suit has 1, which makes it required. The joined name is a
        // temporary that lives until the call ends, long enough for the message.
        const int number =
            r.Whole(fixed[i].number, (member + ".number").c_str(), 0, *suit == Suit::Joker ? 0 : 1, 13);
        if (fixed[i].at.empty()) r.Fail(member + ".at", "missing");
        // A second mark on the same card replaces the value of the first.
        find(fixed[i].at, member + ".at").fixedValue = CardStats{*suit, number};
    }
    // Keys go first, so a card listed under both ends up as a lock with the lock's color. The
    // fixed value is a separate field and stays.
    for (const auto& [name, status] :
         {std::pair{"keys", CardLockStatus::Key}, std::pair{"locks", CardLockStatus::Lock}}) {
        const auto& marks = status == CardLockStatus::Key ? r.record().keys : r.record().locks;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const std::string member = std::string(name) + "[" + std::to_string(i) + "]";
            if (!marks[i].color) r.Fail(member + ".color", "expected a text");
            const auto color = ColorFromName(*marks[i].color);
            if (!color) r.Fail(member + ".color", "expected Red, Green or Blue");
            if (marks[i].at.empty()) r.Fail(member + ".at", "missing");
            LayoutCard& card = find(marks[i].at, member + ".at");
            card.lockStatus = status;
            card.keyLockColor = *color;
        }
    }
}

// The members a shape of each kind takes beyond the common ones.
const std::map<std::string, std::set<std::string>, std::less<>> kShapeMembers = {
    {"row", {"count", "fan", "arc"}},    {"peak", {"rows"}},
    {"peaks", {"count", "rows"}},        {"diamond", {"width"}},
    {"wall", {"rows", "cols", "brick"}}, {"pyramid", {"base", "layers", "lift"}}};
// Decoding accepts every member of ShapeRecord for any kind; these two tables narrow that down. A
// member missing from both is refused even if a builder reads it.
const std::set<std::string> kCommonShapeMembers = {"shape", "x",      "y",    "dx",    "dy",   "layer",
                                                   "tilt",  "rotate", "skip", "fixed", "keys", "locks"};

// Expects a kind already found in kShapeMembers, as the last return takes whatever is left for a
// pyramid. A new kind needs an entry there and a branch here.
std::vector<ShapeCard> ShapeCards(const std::string& kind, const ShapeReader& r, float dx, float dy) {
    if (kind == "row") return RowShape(r, dx);
    if (kind == "peak") return PeakShape(r, dx, dy);
    if (kind == "peaks") return PeaksShape(r, dx, dy);
    if (kind == "diamond") return DiamondShape(r, dx, dy);
    if (kind == "wall") return WallShape(r, dx, dy);
    return PyramidShape(r, dx);
}

// j and record must describe the same shape: the member names are checked on the JSON, the values
// are taken from the record. Cards reach out only after all the checks of this shape have passed.
void ExpandShape(const Json& j, const ShapeRecord& record, const std::string& file, std::size_t index,
                 std::vector<LayoutCard>& out) {
    const std::string path = "shapes[" + std::to_string(index) + "]";
    const ShapeReader r(record, file, path);
    if (!record.shape) r.Fail("shape", "expected a text");
    const std::string& kind = *record.shape;
    auto members = kShapeMembers.find(kind);
    if (members == kShapeMembers.end())
        r.Fail("shape", "unknown shape '" + kind + "' (row, peak, peaks, diamond, wall, pyramid)");
    // Catches members that exist but belong to another kind, such as count on a wall, which would
    // otherwise have no effect.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kCommonShapeMembers.count(it.key()) && !members->second.count(it.key()))
            r.Fail(it.key(), "not a member of a " + kind + " shape");
    const float dx = ShapeReader::Number(record.dx, RowSpacing), dy = ShapeReader::Number(record.dy, RowStep);
    std::vector<ShapeCard> shape = ShapeCards(kind, r, dx, dy);

    for (std::size_t i = 0; i < record.skip.size(); ++i) {
        const std::string member = "skip[" + std::to_string(i) + "]";
        const auto place = Place(record.skip[i], r, member);
        const auto before = shape.size();
        // The other cards keep their numbers: after [2, 1] is skipped, the next card is still [2,
        // 2]. Naming the same place twice fails, because the second time nothing is removed.
        std::erase_if(shape,
                      [&](const ShapeCard& c) { return c.row == place.first && c.col == place.second; });
        if (shape.size() == before)
            r.Fail(member, "no card at row " + std::to_string(place.first) + ", card " +
                               std::to_string(place.second));
    }

    const float x = ShapeReader::Number(record.x, 0), y = ShapeReader::Number(record.y, 0);
    const float tilt = ShapeReader::Number(record.tilt, 0), turn = ShapeReader::Number(record.rotate, 0);
    // The range limits the shape's own layer only; the card's layer within the shape is added to
    // it afterwards.
    const int layer = r.Whole(record.layer, "layer", 0, -100, 100);
    const float a = turn * Engine::Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    std::vector<LayoutCard> placed;
    for (const ShapeCard& card : shape) {
        LayoutCard lc;
        // Turns the card's place counter-clockwise about the shape's origin, then moves it: with
        // rotate 90, a card at (1, 0) lands at (x, y + 1).
        lc.footprint.centre = {x + card.x * c - card.y * s, y + card.x * s + card.y * c};
        // rotate moves the places and turns the cards with them, while tilt turns each card about
        // its own centre and leaves it in place.
        lc.footprint.rotation = card.tilt + tilt + turn;
        lc.layer = layer + card.layer;
        // Tells where the card came from in the file, for example shapes[0] row 2 card 1.
        lc.origin = path + " row " + std::to_string(card.row) + " card " + std::to_string(card.col);
        placed.push_back(std::move(lc));
    }
    ApplyMarks(r, shape, placed);
    for (auto& card : placed) out.push_back(std::move(card));
}

}  // namespace

// The match is exact, including upper and lower case; any other text gives nullopt, and the caller
// decides how to report it.
std::optional<Suit> SuitFromName(const std::string& name) {
    static const std::map<std::string, Suit> names = {{"Spades", Suit::Spades},
                                                      {"Hearts", Suit::Hearts},
                                                      {"Diamonds", Suit::Diamonds},
                                                      {"Clubs", Suit::Clubs},
                                                      {"Joker", Suit::Joker}};
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional(it->second);
}

std::optional<KeyLockColor> ColorFromName(const std::string& name) {
    static const std::map<std::string, KeyLockColor> names = {
        {"Red", KeyLockColor::Red}, {"Green", KeyLockColor::Green}, {"Blue", KeyLockColor::Blue}};
    auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional(it->second);
}

// Decodes the whole record first and expands the shapes after, in file order, so cards of later
// shapes come later in the list.
Layout ParseLayout(const Json& j, const std::string& file) {
    LayoutRecord record;
    try {
        if (!j.is_object()) throw JsonRecordError("", "expected a layout record with \"shapes\"");
        Orvane::Services::FromJson(j, record, {.refuseUnknownMembers = true});
    } catch (const JsonRecordError& e) {
        // Errors raised while decoding do not know the file, so it is added here. Those from
        // ExpandShape carry it already and need no such step.
        throw e.InFile(file);
    }
    if (!record.shapes || record.shapes->empty())
        throw JsonRecordError(file, "shapes", "expected a list of one or more shapes");
    Layout layout;
    layout.note = record.note.value_or("");
    // When absent, the default that Layout itself holds stays in force.
    layout.minOverlap = record.minOverlap.value_or(layout.minOverlap);
    // The same index must pick the JSON and the record, as ExpandShape compares one with the
    // other.
    for (std::size_t i = 0; i < record.shapes->size(); ++i)
        ExpandShape(j.at("shapes").at(i), (*record.shapes)[i], file, i, layout.cards);
    return layout;
}

Json ReadJsonFile(const std::string& path) {
    // Binary mode hands the bytes to the parser as they are, without line end conversion on
    // Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JsonRecordError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Orvane::Services::ParseJson(text.str());
    } catch (const JsonRecordError& e) {
        throw e.InFile(path);
    }
}

Layout LoadLayout(const std::string& path) {
    const Json j = ReadJsonFile(path);
    Layout layout = ParseLayout(j, path);
    const auto slash = path.find_last_of('/');
    layout.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // levels/a.json becomes a. The length check keeps a file called just .json from ending up with
    // an empty name.
    if (layout.name.size() > 5 && layout.name.ends_with(".json")) layout.name.resize(layout.name.size() - 5);
    return layout;
}
