#include "tools/levels/layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine/math.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr float RowSpacing = 1.75f;  // neighbours in a row just clear each other (cards are 1.6 wide)
constexpr float RowStep = 1.1f;      // the next row down covers half of the row above
constexpr float PyramidLift = 0.3f;
constexpr int MaxRun = 12;  // cards in a row, rows in a shape

// A card of a shape in the shape's own frame, before it is turned and moved to its anchor.
struct ShapeCard {
    int row = 0, col = 0;
    float x = 0, y = 0;
    float tilt = 0;
    int layer = 0;
};

class ShapeReader {
public:
    ShapeReader(const Json& j, std::string file, std::string path)
        : j_(j), file_(std::move(file)), path_(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& member, const std::string& what) const {
        throw LayoutError(file_, member.empty() ? path_ : path_ + "." + member, what);
    }
    const Json* Find(const char* name) const {
        auto it = j_.find(name);
        return it == j_.end() || it->is_null() ? nullptr : &*it;
    }
    float Number(const char* name, float fallback) const {
        const Json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_number()) Fail(name, "expected a number");
        const float f = v->get<float>();
        if (!std::isfinite(f)) Fail(name, "expected a finite number");
        return f;
    }
    int Whole(const char* name, int fallback, int lo, int hi) const {
        const Json* v = Find(name);
        if (!v) {
            if (fallback < lo) Fail(name, "missing");
            return fallback;
        }
        if (!v->is_number_integer() || v->get<int>() < lo || v->get<int>() > hi)
            Fail(name, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
        return v->get<int>();
    }
    bool Flag(const char* name, bool fallback) const {
        const Json* v = Find(name);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(name, "expected true or false");
        return v->get<bool>();
    }
    std::string Text(const char* name) const {
        const Json* v = Find(name);
        if (!v || !v->is_string()) Fail(name, "expected a text");
        return v->get<std::string>();
    }
    void KnownMembers(const std::set<std::string>& known) const {
        for (auto it = j_.begin(); it != j_.end(); ++it)
            if (!known.count(it.key())) Fail(it.key(), "unknown member");
    }
    const Json& json() const { return j_; }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

private:
    const Json& j_;
    std::string file_;
    std::string path_;
};

// Cards of one row, centred on x = 0.
void AddRow(std::vector<ShapeCard>& cards, int row, int count, float dx, float y, int layer) {
    for (int k = 0; k < count; ++k)
        cards.push_back({row, k, (static_cast<float>(k) - static_cast<float>(count - 1) / 2) * dx, y, 0, layer});
}

std::vector<ShapeCard> RowShape(const ShapeReader& r, float dx) {
    const int count = r.Whole("count", 0, 1, MaxRun);
    const float fan = r.Number("fan", 0), arc = r.Number("arc", 0);
    std::vector<ShapeCard> cards;
    AddRow(cards, 0, count, dx, 0, 0);
    const float half = static_cast<float>(count - 1) / 2;
    for (ShapeCard& c : cards) {
        const float t = half > 0 ? (static_cast<float>(c.col) - half) / half : 0;  // -1 .. 1
        c.y = arc * (1 - t * t);
        c.tilt = -fan / 2 * t;
    }
    return cards;
}

std::vector<ShapeCard> PeakShape(const ShapeReader& r, float dx, float dy) {
    const int rows = r.Whole("rows", 0, 1, MaxRun);
    std::vector<ShapeCard> cards;
    for (int i = 0; i < rows; ++i) AddRow(cards, i, i + 1, dx, -static_cast<float>(i) * dy, i);
    return cards;
}

std::vector<ShapeCard> PeaksShape(const ShapeReader& r, float dx, float dy) {
    const int count = r.Whole("count", 0, 1, 6);
    const int rows = r.Whole("rows", 0, 2, MaxRun);
    const float apart = static_cast<float>(rows - 1) * dx;  // the peaks' bottom rows share a card
    std::vector<ShapeCard> cards;
    for (int i = 0; i < rows; ++i) {
        std::vector<float> xs;
        for (int p = 0; p < count; ++p) {
            const float apex = (static_cast<float>(p) - static_cast<float>(count - 1) / 2) * apart;
            for (int k = 0; k <= i; ++k) xs.push_back(apex + (static_cast<float>(k) - static_cast<float>(i) / 2) * dx);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
                 xs.end());
        for (std::size_t k = 0; k < xs.size(); ++k)
            cards.push_back({i, static_cast<int>(k), xs[k], -static_cast<float>(i) * dy, 0, i});
    }
    return cards;
}

std::vector<ShapeCard> DiamondShape(const ShapeReader& r, float dx, float dy) {
    const int width = r.Whole("width", 0, 1, MaxRun);
    std::vector<ShapeCard> cards;
    for (int i = 0; i < 2 * width - 1; ++i)
        AddRow(cards, i, i < width ? i + 1 : 2 * width - 1 - i, dx, -static_cast<float>(i) * dy, i);
    return cards;
}

std::vector<ShapeCard> WallShape(const ShapeReader& r, float dx, float dy) {
    const int rows = r.Whole("rows", 0, 1, MaxRun);
    const int cols = r.Whole("cols", 0, 1, MaxRun);
    const bool brick = r.Flag("brick", true);
    std::vector<ShapeCard> cards;
    for (int i = 0; i < rows; ++i) {
        const int count = brick && i % 2 == 1 ? cols - 1 : cols;
        AddRow(cards, i, count, dx, -static_cast<float>(i) * dy, i);
    }
    return cards;
}

std::vector<ShapeCard> PyramidShape(const ShapeReader& r, float dx) {
    const int base = r.Whole("base", 0, 1, MaxRun);
    const int layers = r.Whole("layers", base, 1, base);
    const float lift = r.Number("lift", PyramidLift);
    std::vector<ShapeCard> cards;
    for (int i = 0; i < layers; ++i) AddRow(cards, i, base - i, dx, static_cast<float>(i) * lift, i);
    return cards;
}

std::pair<int, int> Place(const Json& at, const ShapeReader& r, const std::string& member) {
    if (!at.is_array() || at.size() != 2 || !at[0].is_number_integer() || !at[1].is_number_integer())
        r.Fail(member, "expected [row, card]");
    return {at[0].get<int>(), at[1].get<int>()};
}

// Applies the shape's place marks to its cards; every mark must name a card of the shape.
void ApplyMarks(const ShapeReader& r, std::vector<ShapeCard>& shape, std::vector<LayoutCard>& out) {
    std::map<std::pair<int, int>, std::size_t> index;
    for (std::size_t i = 0; i < shape.size(); ++i) index[{shape[i].row, shape[i].col}] = i;
    auto find = [&](const Json& at, const std::string& member) -> LayoutCard& {
        const auto place = Place(at, r, member);
        auto it = index.find(place);
        if (it == index.end())
            r.Fail(member, "no card at row " + std::to_string(place.first) + ", card " + std::to_string(place.second));
        return out[it->second];
    };
    auto list = [&](const char* name) -> const Json* {
        const Json* v = r.Find(name);
        if (v && !v->is_array()) r.Fail(name, "expected a list");
        return v;
    };
    if (const Json* fixed = list("fixed")) {
        for (std::size_t i = 0; i < fixed->size(); ++i) {
            const std::string member = "fixed[" + std::to_string(i) + "]";
            const ShapeReader mark((*fixed)[i], r.file(), r.path() + "." + member);
            mark.KnownMembers({"at", "suit", "number"});
            const auto suit = SuitFromName(mark.Text("suit"));
            if (!suit) mark.Fail("suit", "expected Spades, Hearts, Diamonds, Clubs or Joker");
            const int number = *suit == Suit::Joker ? mark.Whole("number", 0, 0, 13) : mark.Whole("number", 0, 1, 13);
            if (!mark.Find("at")) mark.Fail("at", "missing");
            find(*mark.Find("at"), member + ".at").fixedValue = CardStats{*suit, number};
        }
    }
    for (const auto& [name, status] : {std::pair{"keys", CardLockStatus::Key}, std::pair{"locks", CardLockStatus::Lock}}) {
        const Json* marks = list(name);
        if (!marks) continue;
        for (std::size_t i = 0; i < marks->size(); ++i) {
            const std::string member = std::string(name) + "[" + std::to_string(i) + "]";
            const ShapeReader mark((*marks)[i], r.file(), r.path() + "." + member);
            mark.KnownMembers({"at", "color"});
            const auto color = ColorFromName(mark.Text("color"));
            if (!color) mark.Fail("color", "expected Red, Green or Blue");
            if (!mark.Find("at")) mark.Fail("at", "missing");
            LayoutCard& card = find(*mark.Find("at"), member + ".at");
            card.lockStatus = status;
            card.keyLockColor = *color;
        }
    }
}

void ExpandShape(const Json& j, const std::string& file, std::size_t index, std::vector<LayoutCard>& out) {
    const std::string path = "shapes[" + std::to_string(index) + "]";
    if (!j.is_object()) throw LayoutError(file, path, "expected a shape record");
    const ShapeReader r(j, file, path);
    const std::string kind = r.Text("shape");
    std::set<std::string> known = {"shape", "x",    "y",    "dx",   "dy",    "layer", "tilt",
                                   "rotate", "skip", "fixed", "keys", "locks"};
    const float dx = r.Number("dx", RowSpacing), dy = r.Number("dy", RowStep);
    std::vector<ShapeCard> shape;
    if (kind == "row") {
        known.insert({"count", "fan", "arc"});
        shape = RowShape(r, dx);
    } else if (kind == "peak") {
        known.insert("rows");
        shape = PeakShape(r, dx, dy);
    } else if (kind == "peaks") {
        known.insert({"count", "rows"});
        shape = PeaksShape(r, dx, dy);
    } else if (kind == "diamond") {
        known.insert("width");
        shape = DiamondShape(r, dx, dy);
    } else if (kind == "wall") {
        known.insert({"rows", "cols", "brick"});
        shape = WallShape(r, dx, dy);
    } else if (kind == "pyramid") {
        known.insert({"base", "layers", "lift"});
        shape = PyramidShape(r, dx);
    } else {
        r.Fail("shape", "unknown shape '" + kind + "' (row, peak, peaks, diamond, wall, pyramid)");
    }
    r.KnownMembers(known);

    if (const Json* skip = r.Find("skip")) {
        if (!skip->is_array()) r.Fail("skip", "expected a list of [row, card]");
        for (std::size_t i = 0; i < skip->size(); ++i) {
            const auto place = Place((*skip)[i], r, "skip[" + std::to_string(i) + "]");
            const auto before = shape.size();
            std::erase_if(shape, [&](const ShapeCard& c) { return c.row == place.first && c.col == place.second; });
            if (shape.size() == before)
                r.Fail("skip[" + std::to_string(i) + "]", "no card at row " + std::to_string(place.first) +
                                                               ", card " + std::to_string(place.second));
        }
    }

    const float x = r.Number("x", 0), y = r.Number("y", 0), tilt = r.Number("tilt", 0), turn = r.Number("rotate", 0);
    const int layer = r.Whole("layer", 0, -100, 100);
    const float a = turn * Engine::Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    std::vector<LayoutCard> placed;
    for (const ShapeCard& card : shape) {
        LayoutCard lc;
        lc.footprint.centre = {x + card.x * c - card.y * s, y + card.x * s + card.y * c};
        lc.footprint.rotation = card.tilt + tilt + turn;
        lc.layer = layer + card.layer;
        lc.origin = path + " row " + std::to_string(card.row) + " card " + std::to_string(card.col);
        placed.push_back(std::move(lc));
    }
    ApplyMarks(r, shape, placed);
    for (auto& card : placed) out.push_back(std::move(card));
}

}  // namespace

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

Layout ParseLayout(const Json& j, const std::string& file) {
    if (!j.is_object()) throw LayoutError(file, "", "expected a layout record with \"shapes\"");
    const ShapeReader r(j, file, "");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "note" && it.key() != "minOverlap" && it.key() != "shapes")
            throw LayoutError(file, it.key(), "unknown member");
    Layout layout;
    if (const Json* note = r.Find("note")) {
        if (!note->is_string()) throw LayoutError(file, "note", "expected a text");
        layout.note = note->get<std::string>();
    }
    if (const Json* m = r.Find("minOverlap")) {
        if (!m->is_number() || m->get<float>() < 0 || m->get<float>() > 1)
            throw LayoutError(file, "minOverlap", "expected a number from 0 to 1");
        layout.minOverlap = m->get<float>();
    }
    const Json* shapes = r.Find("shapes");
    if (!shapes || !shapes->is_array() || shapes->empty())
        throw LayoutError(file, "shapes", "expected a list of one or more shapes");
    for (std::size_t i = 0; i < shapes->size(); ++i) ExpandShape((*shapes)[i], file, i, layout.cards);
    return layout;
}

Json ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(path, "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    Json j;
    try {
        j = Json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw LayoutError(path, "", std::string("not valid JSON: ") + e.what());
    }
    return j;
}

Layout LoadLayout(const std::string& path) {
    const Json j = ReadJsonFile(path);
    Layout layout = ParseLayout(j, path);
    const auto slash = path.find_last_of('/');
    layout.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (layout.name.size() > 5 && layout.name.ends_with(".json")) layout.name.resize(layout.name.size() - 5);
    return layout;
}
