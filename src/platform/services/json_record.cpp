#include "platform/services/json_record.h"

#include <cmath>
#include <limits>

namespace Orvane::Services {
namespace {

std::string Describe(const std::string& member, const std::string& problem) {
    return member.empty() ? problem : member + ": " + problem;
}

}  // namespace

JsonRecordError::JsonRecordError(std::string member, std::string problem)
    : std::runtime_error(Describe(member, problem)),
      member_(std::move(member)),
      problem_(std::move(problem)) {}

JsonRecordError JsonRecordError::Under(std::string_view segment) const {
    std::string path(segment);
    if (!member_.empty()) {
        if (member_.front() != '[') path += '.';
        path += member_;
    }
    return JsonRecordError(std::move(path), problem_);
}

namespace json_detail {

void Mismatch(const char* expected, const Json& found) {
    throw JsonRecordError("", std::string("expected ") + expected + " (found " + found.type_name() + ")");
}

void OutOfRange(const Json& found) {
    throw JsonRecordError("", "value " + found.dump() + " is out of range");
}

Json FloatValue(float value) {
    if (!std::isfinite(value)) return Json(nullptr);
    // The float's own shortest text, carried as the double it spells: "0.1", not 0.10000000149011612.
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double spelled = 0;
    std::from_chars(text, end, spelled);
    return Json(spelled);
}

Json DoubleValue(double value) {
    return std::isfinite(value) ? Json(value) : Json(nullptr);
}

double ReadDouble(const Json& j) {
    if (!j.is_number()) Mismatch("a number", j);
    return j.get<double>();
}

float ReadFloat(const Json& j) {
    const double value = ReadDouble(j);
    constexpr double kMax = std::numeric_limits<float>::max();
    // Texts up to half a step above the largest float still name it ("3.4028235e+38").
    constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
    if (std::fabs(value) >= kRoundsToInfinity) OutOfRange(j);
    if (std::fabs(value) > kMax) return static_cast<float>(std::copysign(kMax, value));
    return static_cast<float>(value);
}

std::int64_t ReadSigned(const Json& j, std::int64_t lo, std::int64_t hi) {
    if (!j.is_number_integer()) Mismatch("an integer", j);
    if (j.is_number_unsigned()) {
        const auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) OutOfRange(j);
        return static_cast<std::int64_t>(u);
    }
    const auto v = j.get<std::int64_t>();
    if (v < lo || v > hi) OutOfRange(j);
    return v;
}

std::uint64_t ReadUnsigned(const Json& j, std::uint64_t hi) {
    if (!j.is_number_integer()) Mismatch("an integer", j);
    if (!j.is_number_unsigned() && j.get<std::int64_t>() < 0) OutOfRange(j);
    const auto u = j.get<std::uint64_t>();
    if (u > hi) OutOfRange(j);
    return u;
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
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ParseText(std::string_view text, Json& out) {
    try {
        out = Json::parse(text.begin(), text.end());
        return "";
    } catch (const Json::parse_error& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep where and what.
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        return "malformed JSON: " + what;
    }
}

}  // namespace json_detail

namespace {

template <typename V>
void ReadComponent(const Json& j, const char* name, float V::*member, V& out) {
    auto it = j.find(name);
    if (it != j.end()) json_detail::ReadUnder(*it, out.*member, name);
}

}  // namespace

Json JsonCodec<Engine::Vector2>::Write(const Engine::Vector2& v) {
    Json j = Json::object();
    j["x"] = json_detail::FloatValue(v.x);
    j["y"] = json_detail::FloatValue(v.y);
    return j;
}

void JsonCodec<Engine::Vector2>::Read(const Json& j, Engine::Vector2& v) {
    json_detail::RequireObject(j);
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

void JsonCodec<Engine::Vector3>::Read(const Json& j, Engine::Vector3& v) {
    json_detail::RequireObject(j);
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

void JsonCodec<Engine::Color>::Read(const Json& j, Engine::Color& c) {
    json_detail::RequireObject(j);
    ReadComponent(j, "r", &Engine::Color::r, c);
    ReadComponent(j, "g", &Engine::Color::g, c);
    ReadComponent(j, "b", &Engine::Color::b, c);
    ReadComponent(j, "a", &Engine::Color::a, c);
}

}  // namespace Orvane::Services
