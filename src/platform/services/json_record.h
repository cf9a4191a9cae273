#pragma once
#include <algorithm>
#include <charconv>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/services/json_record_error.h"

// Records as the save and the designer data write them, from one list of members per record:
//
//   struct ProgressEntry {
//       std::int32_t level = 0;
//       std::optional<std::string> note;      // unset -> null
//       Suit suit = Suit::Hearts;             // enums as integers
//       std::map<std::int32_t, int> stars;    // {"3":2}
//       bool isAnimating = false;             // not listed: never persisted
//       static constexpr auto Fields() {
//           using namespace Orvane::Services;
//           return std::tuple{JsonField("level", &ProgressEntry::level).Clamped(0, 999),
//                             JsonField("note", &ProgressEntry::note),
//                             JsonField("suit", &ProgressEntry::suit).Within(0, 4),
//                             JsonField("stars", &ProgressEntry::stars)};
//       }
//   };
//
// A record that cannot carry Fields() itself (its header should stay free of JSON) lists them in
// a JsonMembers<T> specialisation instead, visible wherever the record is read or written.
//
// Writing: members by name in the listed order (list them in declaration order, then readable
// properties); nested records, lists and maps in place; integer-keyed maps as objects with decimal
// keys in ascending order, lists of (key, value) pairs as objects in list order. Floats are written
// in their shortest form that reads back to the same float ("0.5", "0.1", whole numbers as "1.0");
// doubles the same for doubles. Non-finite numbers become null. A string that may be unset is a
// std::optional<std::string> (null when unset); a plain std::string is always written as text.
//
// Reading goes by name: absent members and nulls keep the record's defaults (a null resets an
// optional), unknown members are ignored unless the read refuses them, and a member of the wrong
// type, a number beyond its type (4294967301 for a 32-bit id, 1e39 for a float) or outside a
// Within range fails the whole record with a JsonRecordError naming it ("items[2].count: expected an
// integer (found string)"). A Clamped member is bound to its range instead: a stored count of -5
// reads as 0. Texts nested deeper than kMaxJsonDepth are refused before anything is built from them.
//
// A type that cannot list its members (an engine or foreign type) gets a JsonCodec<T>
// specialisation with static Write(const T&) -> Json and Read(const Json&, T&).
namespace Orvane::Services {

using Json = nlohmann::ordered_json;

// Deeper than any record the game writes (five levels) by far, and shallow enough that nothing
// that walks a parsed text recursively can run out of stack.
inline constexpr int kMaxJsonDepth = 64;

// How the numbers of a member relate to their meaning: refused outside the range (designer data)
// or bound to it (stored counts). For lists and maps the range applies to each value.
struct JsonRange {
    enum class Mode : std::uint8_t { None, Refuse, Clamp };
    Mode mode = Mode::None;
    std::int64_t intLo = 0, intHi = 0;
    double floatLo = 0, floatHi = 0;

    template <typename L, typename H>
    static constexpr JsonRange Of(Mode mode, L lo, H hi) {
        JsonRange r;
        r.mode = mode;
        r.floatLo = static_cast<double>(lo);
        r.floatHi = static_cast<double>(hi);
        r.intLo = Saturate(lo, std::numeric_limits<std::int64_t>::min());
        r.intHi = Saturate(hi, std::numeric_limits<std::int64_t>::max());
        return r;
    }

private:
    template <typename V>
    static constexpr std::int64_t Saturate(V v, std::int64_t beyond) {
        if constexpr (std::is_floating_point_v<V>) {
            if (v <= -0x1p63 || v >= 0x1p63) return beyond;
            return static_cast<std::int64_t>(v);
        } else {
            return static_cast<std::int64_t>(v);
        }
    }
};

// The range methods every listed member has.
template <typename Self>
struct JsonRanged {
    JsonRange range{};
    // Numbers outside lo..hi fail the record, naming the member.
    template <typename L, typename H>
    constexpr Self Within(L lo, H hi) const {
        Self copy = static_cast<const Self&>(*this);
        copy.range = JsonRange::Of(JsonRange::Mode::Refuse, lo, hi);
        return copy;
    }
    // Numbers outside lo..hi (even beyond the member's type) read as the nearest bound.
    template <typename L, typename H>
    constexpr Self Clamped(L lo, H hi) const {
        Self copy = static_cast<const Self&>(*this);
        copy.range = JsonRange::Of(JsonRange::Mode::Clamp, lo, hi);
        return copy;
    }
};

template <typename R, typename M>
struct JsonField : JsonRanged<JsonField<R, M>> {
    const char* name;
    M R::*member;
    constexpr JsonField(const char* n, M R::*m) : name(n), member(m) {}
};

// A public readable property: written where it is listed (after the members); read back only when
// it has a setter. Getter and setter are member functions or callables taking the record.
template <typename Getter, typename Setter = std::nullptr_t>
struct JsonProperty : JsonRanged<JsonProperty<Getter, Setter>> {
    const char* name;
    Getter getter;
    Setter setter;
    constexpr JsonProperty(const char* n, Getter g, Setter s = nullptr) : name(n), getter(g), setter(s) {}
};

// Specialise, before first use, for types that cannot list their members.
template <typename T>
struct JsonCodec {};

// Specialise with a static Fields() for records whose own header should not list them.
template <typename T>
struct JsonMembers {};

// Engine value types, written the way the engine's own JSON utility writes them.
template <>
struct JsonCodec<Engine::Vector2> {
    static Json Write(const Engine::Vector2& v);
    static void Read(const Json& j, Engine::Vector2& v, bool refuseUnknown = false);
};
template <>
struct JsonCodec<Engine::Vector3> {
    static Json Write(const Engine::Vector3& v);
    static void Read(const Json& j, Engine::Vector3& v, bool refuseUnknown = false);
};
template <>
struct JsonCodec<Engine::Color> {
    static Json Write(const Engine::Color& c);
    static void Read(const Json& j, Engine::Color& c, bool refuseUnknown = false);
};

template <typename T>
concept JsonOwnRecord = requires {
    T::Fields();
};
template <typename T>
concept JsonListedRecord = requires {
    JsonMembers<T>::Fields();
};
template <typename T>
concept JsonRecord = JsonOwnRecord<T> || JsonListedRecord<T>;

template <typename T>
concept HasJsonCodec = requires(const T& v, const Json& j, T& out) {
    { JsonCodec<T>::Write(v) } -> std::convertible_to<Json>;
    JsonCodec<T>::Read(j, out);
};

// How a read treats what the record does not list.
struct JsonReadOptions {
    // Designer files refuse unknown members (a misspelt member would silently keep its default);
    // stored records ignore them (a newer version may have written more).
    bool refuseUnknownMembers = false;
};

namespace json_detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsMap : std::false_type {
    static constexpr bool kSorted = false;
};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
    static constexpr bool kSorted = true;
};
template <typename K, typename V, typename H, typename E, typename A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {
    static constexpr bool kSorted = false;
};

template <typename T>
constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

// A list of (key, value) pairs with integer or text keys: an object whose members keep the list's
// order (the stars of a player record, in the order the levels were first completed).
template <typename T>
struct IsPairList : std::false_type {};
template <typename K, typename V, typename A>
requires(kIsInteger<K> || std::is_same_v<K, std::string>) struct IsPairList<std::vector<std::pair<K, V>, A>>
    : std::true_type {
};

template <typename T>
constexpr auto FieldsOf() {
    if constexpr (JsonOwnRecord<T>)
        return T::Fields();
    else
        return JsonMembers<T>::Fields();
}

// What a value is read with: the read's options and the range of the member it belongs to.
struct ReadContext {
    bool refuseUnknown = false;
    JsonRange range{};
};

[[noreturn]] void Mismatch(const char* expected, const Json& found);
[[noreturn]] void OutOfRange(const Json& found);
[[noreturn]] void UnknownMember(const std::string& name);
Json FloatValue(float value);
Json DoubleValue(double value);
float ReadFloat(const Json& j, const JsonRange& range = {});
double ReadDouble(const Json& j, const JsonRange& range = {});
std::int64_t ReadSigned(const Json& j, std::int64_t lo, std::int64_t hi, const JsonRange& range = {});
std::uint64_t ReadUnsigned(const Json& j, std::uint64_t hi, const JsonRange& range = {});
const Json& RequireObject(const Json& j);
const Json& RequireArray(const Json& j);

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (kIsInteger<K>)
        return std::to_string(key);
    else
        return std::string(key);
}

template <typename K>
K ParseKey(const std::string& text) {
    if constexpr (kIsInteger<K>) {
        K value{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end)
            throw JsonRecordError("[" + text + "]", "key is not a decimal integer");
        return value;
    } else {
        return K(text);
    }
}

template <typename T>
Json Write(const T& value);
template <typename T>
void Read(const Json& j, T& out, const ReadContext& ctx);

// A member's value: null resets an optional and leaves anything else at its default.
template <typename T>
void ReadNullable(const Json& j, T& out, const ReadContext& ctx) {
    if (j.is_null() && !IsOptional<T>::value) return;
    Read(j, out, ctx);
}

template <typename T, typename Segment>
void ReadUnder(const Json& j, T& out, Segment&& segment, const ReadContext& ctx) {
    try {
        ReadNullable(j, out, ctx);
    } catch (const JsonRecordError& e) {
        throw e.Under(segment);
    }
}

inline std::string IndexSegment(std::size_t i) {
    return "[" + std::to_string(i) + "]";
}

template <typename R, typename M>
void WriteMember(Json& j, const R& record, const JsonField<R, M>& f) {
    j[f.name] = Write(record.*f.member);
}
// Kept out of line: inlined into a caller that owns a small record, GCC's sanitizer builds take the
// member-function-pointer call's virtual check for an out-of-bounds read and warn.
template <typename R, typename G, typename S>
[[gnu::noinline]] void WriteMember(Json& j, const R& record, const JsonProperty<G, S>& p) {
    j[p.name] = Write(std::invoke(p.getter, record));
}

template <typename R, typename M>
void ReadMember(const Json& j, R& record, const JsonField<R, M>& f, const ReadContext& ctx) {
    auto it = j.find(f.name);
    if (it != j.end()) ReadUnder(*it, record.*f.member, f.name, ReadContext{ctx.refuseUnknown, f.range});
}
template <typename R, typename G, typename S>
[[gnu::noinline]] void ReadMember(const Json& j, R& record, const JsonProperty<G, S>& p,
                                  const ReadContext& ctx) {
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        auto it = j.find(p.name);
        if (it == j.end() || it->is_null()) return;
        std::decay_t<std::invoke_result_t<G, const R&>> value = std::invoke(p.getter, std::as_const(record));
        ReadUnder(*it, value, p.name, ReadContext{ctx.refuseUnknown, p.range});
        std::invoke(p.setter, record, std::move(value));
    }
}

template <typename... Members>
void RefuseUnknown(const Json& j, const std::tuple<Members...>& members) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool listed =
            std::apply([&](const auto&... m) { return ((it.key() == m.name) || ...); }, members);
        if (!listed) UnknownMember(it.key());
    }
}

template <typename T>
Json Write(const T& value) {
    if constexpr (HasJsonCodec<T>) {
        return JsonCodec<T>::Write(value);
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool> || kIsInteger<T>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return DoubleValue(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return Json(std::string(std::string_view(value)));
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : Json(nullptr);
    } else if constexpr (IsPairList<T>::value) {
        Json object = Json::object();
        for (const auto& [key, element] : value) object[KeyText(key)] = Write(element);
        return object;
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto& element : value) list.push_back(Write(element));
        return list;
    } else if constexpr (IsMap<T>::value) {
        // Keys in ascending order whatever the map type, so the text is the same on every run.
        std::vector<const typename T::value_type*> entries;
        for (const auto& entry : value) entries.push_back(&entry);
        if constexpr (!IsMap<T>::kSorted)
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
        Json object = Json::object();
        for (const auto* entry : entries) object[KeyText(entry->first)] = Write(entry->second);
        return object;
    } else if constexpr (JsonRecord<T>) {
        Json object = Json::object();
        std::apply([&](const auto&... member) { (WriteMember(object, value, member), ...); }, FieldsOf<T>());
        return object;
    } else {
        static_assert(!sizeof(T*), "no JSON form for this type: give it a static Fields() or a JsonCodec");
    }
}

template <typename T>
void Read(const Json& j, T& out, const ReadContext& ctx) {
    if constexpr (HasJsonCodec<T>) {
        if constexpr (requires { JsonCodec<T>::Read(j, out, ctx.refuseUnknown); })
            JsonCodec<T>::Read(j, out, ctx.refuseUnknown);
        else
            JsonCodec<T>::Read(j, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Mismatch("true or false", j);
        out = j.get<bool>();
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        out = static_cast<T>(
            ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ctx.range));
    } else if constexpr (kIsInteger<T>) {
        out = static_cast<T>(ReadUnsigned(j, std::numeric_limits<T>::max(), ctx.range));
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(j, raw, ctx);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(j, ctx.range);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(j, ctx.range));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Mismatch("text", j);
        out = j.get<std::string>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        Read(j, *out, ctx);
    } else if constexpr (IsPairList<T>::value) {
        RequireObject(j);
        T list;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::value_type::second_type element{};
            ReadUnder(it.value(), element, "[" + it.key() + "]", ctx);
            list.emplace_back(ParseKey<typename T::value_type::first_type>(it.key()), std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsVector<T>::value) {
        RequireArray(j);
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            ReadUnder(j[i], element, IndexSegment(i), ctx);
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        RequireObject(j);
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type element{};
            ReadUnder(it.value(), element, "[" + it.key() + "]", ctx);
            map.insert_or_assign(ParseKey<typename T::key_type>(it.key()), std::move(element));
        }
        out = std::move(map);
    } else if constexpr (JsonRecord<T>) {
        RequireObject(j);
        constexpr auto members = FieldsOf<T>();
        if (ctx.refuseUnknown) RefuseUnknown(j, members);
        // A nested record's members carry their own ranges.
        const ReadContext inner{ctx.refuseUnknown, {}};
        std::apply([&](const auto&... member) { (ReadMember(j, out, member, inner), ...); }, members);
    } else {
        static_assert(!sizeof(T*), "no JSON form for this type: give it a static Fields() or a JsonCodec");
    }
}

std::string Dump(const Json& j);
// Parses text into `out`; "" on success, else the problem (malformed text, nesting deeper than
// kMaxJsonDepth).
std::string ParseText(std::string_view text, Json& out);

}  // namespace json_detail

// The JSON value of a record (or of any value the record helpers can write).
template <typename T>
Json ToJson(const T& value) {
    return json_detail::Write(value);
}

// Reads `j` into `out` by name; throws JsonRecordError naming the member that does not fit.
template <typename T>
void FromJson(const Json& j, T& out, JsonReadOptions options = {}) {
    json_detail::Read(j, out, json_detail::ReadContext{options.refuseUnknownMembers, {}});
}

// Parses a text; throws JsonRecordError (no member) when it is malformed or nested too deep.
Json ParseJson(std::string_view text);

// Compact text: no spaces, members in order; bytes that are not UTF-8 are replaced, never thrown.
template <typename T>
std::string ToJsonText(const T& value) {
    return json_detail::Dump(ToJson(value));
}

template <typename T>
struct JsonResult {
    T value{};          // defaults when reading failed
    std::string error;  // "" on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Never throws for bad input: malformed text or a wrong member comes back as `error`.
template <typename T>
JsonResult<T> FromJsonText(std::string_view text, JsonReadOptions options = {}) {
    JsonResult<T> result;
    Json j;
    result.error = json_detail::ParseText(text, j);
    if (!result.ok()) return result;
    try {
        FromJson(j, result.value, options);
    } catch (const std::exception& e) {  // JsonRecordError, or a codec's own failure
        result.value = T{};
        result.error = e.what();
    }
    return result;
}

}  // namespace Orvane::Services
