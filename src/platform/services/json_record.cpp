/*
 * Holds the non-template half of the record helpers: parsing under a depth limit, number
 * conversion and the codecs for the engine's value types. The readers check a value's kind first,
 * then its type's limits together with the member's range, and return, clamp or throw. Their
 * errors start without a member name; each enclosing level puts its own segment in front through
 * Under, so the final message carries the whole path. The writers turn non-finite numbers into
 * null, which a later read takes as "keep what is there". No state is kept between calls.
 */
#include "platform/services/json_record.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace Orvane::Services {
namespace {

// Empty parts are left out along with their colon: no file, member "level" and problem "unknown
// member" give "level: unknown member".
std::string Describe(const std::string& file, const std::string& member, const std::string& problem) {
    std::string text;
    for (const std::string* part : {&file, &member})
        if (!part->empty()) text += *part + ": ";
    return text + problem;
}

std::string NumberText(double value) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Thrown from the parser's callback to stop at the first container past the limit.
struct TooDeep {};

}  // namespace

JsonRecordError::JsonRecordError(std::string member, std::string problem)
    : JsonRecordError("", std::move(member), std::move(problem)) {}

// The base is initialised before the members, so Describe reads the three strings before they are
// moved from.
JsonRecordError::JsonRecordError(std::string file, std::string member, std::string problem)
    : std::runtime_error(Describe(file, member, problem)),
      file_(std::move(file)),
      member_(std::move(member)),
      problem_(std::move(problem)) {}

// Builds the path from the inside out: "count" under "[2]" becomes "[2].count", and that under
// "items" becomes "items[2].count". An index gets no dot before it.
JsonRecordError JsonRecordError::Under(std::string_view segment) const {
    std::string path(segment);
    if (!member_.empty()) {
        if (member_.front() != '[') path += '.';
        path += member_;
    }
    return JsonRecordError(file_, std::move(path), problem_);
}

JsonRecordError JsonRecordError::InFile(std::string file) const {
    return JsonRecordError(std::move(file), member_, problem_);
}

namespace json_detail {

void Mismatch(const char* expected, const Json& found) {
    throw JsonRecordError("", std::string("expected ") + expected + " (found " + found.type_name() + ")");
}

void OutOfRange(const Json& found) {
    throw JsonRecordError("", "value " + found.dump() + " is out of range");
}

// Names the member itself, because it is raised by the object that holds the member and not while
// reading the value under that name.
void UnknownMember(const std::string& name) {
    throw JsonRecordError(name, "unknown member");
}

namespace {

[[noreturn]] void OutsideRange(const Json& found, const std::string& lo, const std::string& hi) {
    throw JsonRecordError("", "value " + found.dump() + " is out of range " + lo + ".." + hi);
}

bool Bounded(const JsonRange& range) {
    return range.mode != JsonRange::Mode::None;
}

// The value's range as the member means it, within what its type holds.
template <typename V>
std::pair<V, V> Narrowed(V lo, V hi, V rangeLo, V rangeHi, const JsonRange& range) {
    // An unset range has both bounds at 0 and would otherwise narrow everything to 0.
    if (!Bounded(range)) return {lo, hi};
    // The overlap of type and range: an 8-bit signed member with the range 0..999 ends up with
    // 0..127.
    return {std::max(lo, rangeLo), std::min(hi, rangeHi)};
}

}  // namespace

Json FloatValue(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The float's own shortest text, carried as the double it spells: "0.1", not 0.10000000149011612.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double spelled = 0;
    std::from_chars(text, end, spelled);
    return Json(spelled);
}

// Needs no detour through text as FloatValue does, since nothing is widened here.
Json DoubleValue(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

namespace {

double BoundDouble(const Json& j, double value, const JsonRange& range) {
    if (!Bounded(range) || (value >= range.floatLo && value <= range.floatHi)) return value;
    if (range.mode == JsonRange::Mode::Clamp) return std::clamp(value, range.floatLo, range.floatHi);
    // Only a refusing range gets here. The call doesn't return, so no value is missing at the end.
    OutsideRange(j, NumberText(range.floatLo), NumberText(range.floatHi));
}

}  // namespace

// Integers pass as well, so a stored 3 reads as 3.0.
double ReadDouble(const Json& j, const JsonRange& range) {
    if (!j.is_number()) Mismatch("a number", j);
    const double value = j.get<double>();
    // A text beyond the double range parses as infinity.
    if (!std::isfinite(value)) OutOfRange(j);
    return BoundDouble(j, value, range);
}

float ReadFloat(const Json& j, const JsonRange& range) {
    // Read without the range, so the float's own limits are dealt with first and the range is
    // applied once at the end.
    double value = ReadDouble(j, {});
    constexpr double kMax = std::numeric_limits<float>::max();
    // Texts up to half a step above the largest float still name it ("3.4028235e+38").
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    if (std::fabs(value) >= kRoundsToInfinity) {
        // With a range of 0..10, a stored 1e39 reads as 10 when clamped: it becomes the largest
        // float here and BoundDouble brings it down. In the other modes it is refused.
        if (range.mode != JsonRange::Mode::Clamp) OutOfRange(j);
        value = std::copysign(kMax, value);
    }
    // Values in the last half step come down to the largest float, which keeps the cast below
    // within range.
    if (std::fabs(value) > kMax) value = std::copysign(kMax, value);
    return static_cast<float>(BoundDouble(j, value, range));
}

std::int64_t ReadSigned(const Json& j, std::int64_t lo, std::int64_t hi, const JsonRange& range) {
    if (!j.is_number_integer()) Mismatch("an integer", j);
    constexpr auto kTop = std::numeric_limits<std::int64_t>::max();
    // Saturated to 64 bits: a value beyond them is out of every range a signed member has.
    const bool beyond = j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(kTop);
    const std::int64_t value = beyond ? kTop : j.get<std::int64_t>();
    const auto [low, high] = Narrowed(lo, hi, range.intLo, range.intHi, range);
    // `beyond` has to be tested too, because the saturated value equals the upper limit of a
    // 64-bit member and would pass as valid. For a 32-bit member clamped to 0..999, 4294967301
    // fails here and reads as 999.
    if (!beyond && value >= low && value <= high) return value;
    if (range.mode == JsonRange::Mode::Clamp) return std::clamp(value, low, high);
    if (range.mode == JsonRange::Mode::Refuse) OutsideRange(j, std::to_string(low), std::to_string(high));
    OutOfRange(j);
}

std::uint64_t ReadUnsigned(const Json& j, std::uint64_t hi, const JsonRange& range) {
    if (!j.is_number_integer()) Mismatch("an integer", j);
    const bool negative = !j.is_number_unsigned() && j.get<std::int64_t>() < 0;
    // A negative number is replaced by 0 before any unsigned conversion, which would wrap it to a
    // huge value. Clamped to 0..999, -5 then reads as 0; without a clamp the flag makes it fail.
    const std::uint64_t value = negative ? 0 : j.get<std::uint64_t>();
    // The range is stored signed, so negative bounds are raised to 0 before the cast for the same
    // reason.
    const std::uint64_t rangeLo = range.intLo < 0 ? 0 : static_cast<std::uint64_t>(range.intLo);
    const std::uint64_t rangeHi = range.intHi < 0 ? 0 : static_cast<std::uint64_t>(range.intHi);
    const auto [low, high] = Narrowed<std::uint64_t>(0, hi, rangeLo, rangeHi, range);
    if (!negative && value >= low && value <= high) return value;
    if (range.mode == JsonRange::Mode::Clamp) return std::clamp(value, low, high);
    if (range.mode == JsonRange::Mode::Refuse) OutsideRange(j, std::to_string(low), std::to_string(high));
    OutOfRange(j);
}

const Json& RequireObject(const Json& j) {
    if (!j.is_object()) Mismatch("an object", j);
    return j;
}

const Json& RequireArray(const Json& j) {
    if (!j.is_array()) Mismatch("a list", j);
    return j;
}

std::string Dump(const Json& j) {
    // An indent of -1 gives the compact form, and `false` leaves non-ASCII text unescaped.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ParseText(std::string_view text, Json& out) {
    // The depth is counted as the text is read, so a hostile text never becomes a deep value.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        // The outermost container is reported at depth 0, so 64 nested containers pass and the
        // 65th stops the parse.
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), limitDepth);
        return "";
    } catch (const TooDeep&) {
        // Leaves a null value behind.
        out = Json();
        return "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const Json::exception& e) {
        // A syntax error or a number beyond the double range ("number overflow parsing '1e400'").
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep where and what.
        std::string what = e.what();
        // rfind from position 0 is a "starts with" test, so a "] " inside any other message isn't
        // cut.
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return "malformed JSON: " + what;
    }
}

}  // namespace json_detail

Json ParseJson(std::string_view text) {
    Json j;
    // The error has no member or file yet; a caller that knows the file can add it with InFile.
    if (std::string problem = json_detail::ParseText(text, j); !problem.empty())
        throw JsonRecordError("", problem);
    return j;
}

namespace {

template <typename V>
void ReadComponent(const Json& j, const char* name, float V::*member, V& out) {
    // An absent or null component keeps its value in `out`. ReadUnder adds the component's name to
    // any error, and the empty context means no member range applies to components.
    auto it = j.find(name);
    if (it != j.end()) json_detail::ReadUnder(*it, out.*member, name, json_detail::ReadContext{});
}

void RefuseOtherThan(const Json& j, std::initializer_list<std::string_view> names, bool refuse) {
    if (!refuse) return;
    // Stops at the first name that isn't listed.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(names.begin(), names.end(), it.key()) == names.end())
            json_detail::UnknownMember(it.key());
}

}  // namespace

// The components appear in the text in the order they are assigned here, because Json keeps
// insertion order.
Json JsonCodec<Engine::Vector2>::Write(const Engine::Vector2& v) {
    Json j = Json::object();
    j["x"] = json_detail::FloatValue(v.x);
    j["y"] = json_detail::FloatValue(v.y);
    return j;
}

void JsonCodec<Engine::Vector2>::Read(const Json& j, Engine::Vector2& v, bool refuseUnknown) {
    json_detail::RequireObject(j);
    // Checked before anything is assigned, so an unknown member leaves `v` untouched. A bad "y" is
    // found only after "x" has been stored.
    RefuseOtherThan(j, {"x", "y"}, refuseUnknown);
    ReadComponent(j, "x", &Engine::Vector2::x, v);
    ReadComponent(j, "y", &Engine::Vector2::y, v);
}

Json JsonCodec<Engine::Vector3>::Write(const Engine::Vector3& v) {
    Json j = Json::object();
    j["x"] = json_detail::FloatValue(v.x);
    j["y"] = json_detail::FloatValue(v.y);
    j["z"] = json_detail::FloatValue(v.z);
    return j;
}

void JsonCodec<Engine::Vector3>::Read(const Json& j, Engine::Vector3& v, bool refuseUnknown) {
    json_detail::RequireObject(j);
    RefuseOtherThan(j, {"x", "y", "z"}, refuseUnknown);
    ReadComponent(j, "x", &Engine::Vector3::x, v);
    ReadComponent(j, "y", &Engine::Vector3::y, v);
    ReadComponent(j, "z", &Engine::Vector3::z, v);
}

Json JsonCodec<Engine::Color>::Write(const Engine::Color& c) {
    Json j = Json::object();
    j["r"] = json_detail::FloatValue(c.r);
    j["g"] = json_detail::FloatValue(c.g);
    j["b"] = json_detail::FloatValue(c.b);
    j["a"] = json_detail::FloatValue(c.a);
    return j;
}

// Channels go through the plain float reader, so values outside 0..1 are kept as they are; a
// missing "a" keeps the alpha already in `c`.
void JsonCodec<Engine::Color>::Read(const Json& j, Engine::Color& c, bool refuseUnknown) {
    json_detail::RequireObject(j);
    RefuseOtherThan(j, {"r", "g", "b", "a"}, refuseUnknown);
    ReadComponent(j, "r", &Engine::Color::r, c);
    ReadComponent(j, "g", &Engine::Color::g, c);
    ReadComponent(j, "b", &Engine::Color::b, c);
    ReadComponent(j, "a", &Engine::Color::a, c);
}

}  // namespace Orvane::Services
