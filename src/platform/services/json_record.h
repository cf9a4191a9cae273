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
//           return std::tuple{JsonField("level", &ProgressEntry::level),
//                             JsonField("note", &ProgressEntry::note),
//                             JsonField("suit", &ProgressEntry::suit),
//                             JsonField("stars", &ProgressEntry::stars)};
//       }
//   };
//
// Writing: members by name in the listed order (list them in declaration order, then readable
// properties); nested records, lists and maps in place; integer-keyed maps as objects with decimal
// keys in ascending order. Floats are written in their shortest form that reads back to the same
// float ("0.5", "0.1", whole numbers as "1.0"); doubles the same for doubles. Non-finite numbers
// become null. A string that may be unset is a std::optional<std::string> (null when unset); a
// plain std::string is always written as text. Reading goes by name: absent members and nulls keep the
// record's defaults (a null resets an optional), unknown members are ignored, and a member of the wrong type
// fails the whole record with a JsonRecordError naming it ("items[2].count: expected an integer (found
// string)").
//
// A type that cannot list its members (an engine or foreign type) gets a JsonCodec<T>
// specialisation with static Write(const T&) -> Json and Read(const Json&, T&).
namespace Orvane::Services {

using Json = nlohmann::ordered_json;

// A record member of the wrong type or range. `member` is the path from the record's root.
class JsonRecordError : public std::runtime_error {
public:
    JsonRecordError(std::string member, std::string problem);
    const std::string& member() const { return member_; }
    const std::string& problem() const { return problem_; }
    // The same error one level further out ("count" inside "items[2]").
    JsonRecordError Under(std::string_view segment) const;

private:
    std::string member_;
    std::string problem_;
};

template <typename R, typename M>
struct JsonField {
    const char* name;
    M R::*member;
};
template <typename R, typename M>
JsonField(const char*, M R::*) -> JsonField<R, M>;

// A public readable property: written after the members; read back only when it has a setter.
template <typename R, typename Getter, typename Setter = std::nullptr_t>
struct JsonProperty {
    const char* name;
    Getter getter;
    Setter setter = nullptr;
};
template <typename R, typename V>
JsonProperty(const char*, V (R::*)() const) -> JsonProperty<R, V (R::*)() const>;
template <typename R, typename V>
JsonProperty(const char*, V (R::*)() const noexcept) -> JsonProperty<R, V (R::*)() const noexcept>;
template <typename R, typename V, typename A>
JsonProperty(const char*, V (R::*)() const, void (R::*)(A))
    -> JsonProperty<R, V (R::*)() const, void (R::*)(A)>;

// Specialise, before first use, for types that cannot list their members.
template <typename T>
struct JsonCodec {};

// Engine value types, written the way the engine's own JSON utility writes them.
template <>
struct JsonCodec<Engine::Vector2> {
    static Json Write(const Engine::Vector2& v);
    static void Read(const Json& j, Engine::Vector2& v);
};
template <>
struct JsonCodec<Engine::Vector3> {
    static Json Write(const Engine::Vector3& v);
    static void Read(const Json& j, Engine::Vector3& v);
};
template <>
struct JsonCodec<Engine::Color> {
    static Json Write(const Engine::Color& c);
    static void Read(const Json& j, Engine::Color& c);
};

template <typename T>
concept JsonRecord = requires {
    T::Fields();
};

template <typename T>
concept HasJsonCodec = requires(const T& v, const Json& j, T& out) {
    { JsonCodec<T>::Write(v) } -> std::convertible_to<Json>;
    JsonCodec<T>::Read(j, out);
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

[[noreturn]] void Mismatch(const char* expected, const Json& found);
[[noreturn]] void OutOfRange(const Json& found);
Json FloatValue(float value);
Json DoubleValue(double value);
float ReadFloat(const Json& j);
double ReadDouble(const Json& j);
std::int64_t ReadSigned(const Json& j, std::int64_t lo, std::int64_t hi);
std::uint64_t ReadUnsigned(const Json& j, std::uint64_t hi);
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
void Read(const Json& j, T& out);

// A member's value: null resets an optional and leaves anything else at its default.
template <typename T>
void ReadNullable(const Json& j, T& out) {
    if (j.is_null() && !IsOptional<T>::value) return;
    Read(j, out);
}

template <typename T, typename Segment>
void ReadUnder(const Json& j, T& out, Segment&& segment) {
    try {
        ReadNullable(j, out);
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
[[gnu::noinline]] void WriteMember(Json& j, const R& record, const JsonProperty<R, G, S>& p) {
    j[p.name] = Write((record.*p.getter)());
}

template <typename R, typename M>
void ReadMember(const Json& j, R& record, const JsonField<R, M>& f) {
    auto it = j.find(f.name);
    if (it != j.end()) ReadUnder(*it, record.*f.member, f.name);
}
template <typename R, typename G, typename S>
[[gnu::noinline]] void ReadMember(const Json& j, R& record, const JsonProperty<R, G, S>& p) {
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
        auto it = j.find(p.name);
        if (it == j.end() || it->is_null()) return;
        std::decay_t<decltype((record.*p.getter)())> value = (record.*p.getter)();
        ReadUnder(*it, value, p.name);
        (record.*p.setter)(std::move(value));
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
        std::apply([&](const auto&... member) { (WriteMember(object, value, member), ...); }, T::Fields());
        return object;
    } else {
        static_assert(!sizeof(T*), "no JSON form for this type: give it a static Fields() or a JsonCodec");
    }
}

template <typename T>
void Read(const Json& j, T& out) {
    if constexpr (HasJsonCodec<T>) {
        JsonCodec<T>::Read(j, out);
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Mismatch("true or false", j);
        out = j.get<bool>();
    } else if constexpr (kIsInteger<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadSigned(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (kIsInteger<T>) {
        out = static_cast<T>(ReadUnsigned(j, std::numeric_limits<T>::max()));
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Mismatch("text", j);
        out = j.get<std::string>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!out) out.emplace();
        Read(j, *out);
    } else if constexpr (IsVector<T>::value) {
        RequireArray(j);
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            ReadUnder(j[i], element, IndexSegment(i));
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        RequireObject(j);
        T map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type element{};
            ReadUnder(it.value(), element, "[" + it.key() + "]");
            map.insert_or_assign(ParseKey<typename T::key_type>(it.key()), std::move(element));
        }
        out = std::move(map);
    } else if constexpr (JsonRecord<T>) {
        RequireObject(j);
        std::apply([&](const auto&... member) { (ReadMember(j, out, member), ...); }, T::Fields());
    } else {
        static_assert(!sizeof(T*), "no JSON form for this type: give it a static Fields() or a JsonCodec");
    }
}

std::string Dump(const Json& j);
// Parses text into `out`; "" on success, else the problem (malformed text, wrong member type).
std::string ParseText(std::string_view text, Json& out);

}  // namespace json_detail

// The JSON value of a record (or of any value the record helpers can write).
template <typename T>
Json ToJson(const T& value) {
    return json_detail::Write(value);
}

// Reads `j` into `out` by name; throws JsonRecordError naming the member that does not fit.
template <typename T>
void FromJson(const Json& j, T& out) {
    json_detail::Read(j, out);
}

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
JsonResult<T> FromJsonText(std::string_view text) {
    JsonResult<T> result;
    Json j;
    result.error = json_detail::ParseText(text, j);
    if (!result.ok()) return result;
    try {
        FromJson(j, result.value);
    } catch (const std::exception& e) {  // JsonRecordError, or a codec's own failure
        result.value = T{};
        result.error = e.what();
    }
    return result;
}

}  // namespace Orvane::Services
