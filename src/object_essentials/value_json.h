// The JSON record form in which the preferences store keeps values of the types it has no entry
// kind for: vectors as {"x": .., "y": .., "z": ..}, 64-bit numbers as JSON numbers. Non-finite
// floats become the texts "NaN", "Infinity" and "-Infinity" (JSON has no such numbers), so that
// everything written reads back.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/math/vector.h"

namespace Vantrel::ObjectEssentials {

namespace detail {
template <class F>
nlohmann::json FloatToJson(F v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}
template <class F>
F FloatFromJson(const nlohmann::json& j) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<F>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<F>::infinity();
    }
    return j.get<F>();
}
}  // namespace detail

// Types without a specialisation use their nlohmann to_json / from_json.
template <class T>
struct ValueJson {
    static nlohmann::json ToJson(const T& v) { return v; }
    static T FromJson(const nlohmann::json& j) { return j.get<T>(); }
};

template <>
struct ValueJson<double> {
    static nlohmann::json ToJson(double v) { return detail::FloatToJson(v); }
    static double FromJson(const nlohmann::json& j) { return detail::FloatFromJson<double>(j); }
};

template <>
struct ValueJson<float> {
    static nlohmann::json ToJson(float v) { return detail::FloatToJson(v); }
    static float FromJson(const nlohmann::json& j) { return detail::FloatFromJson<float>(j); }
};

template <>
struct ValueJson<Engine::Vector2> {
    static nlohmann::json ToJson(const Engine::Vector2& v) {
        return {{"x", detail::FloatToJson(v.x)}, {"y", detail::FloatToJson(v.y)}};
    }
    static Engine::Vector2 FromJson(const nlohmann::json& j) {
        return {detail::FloatFromJson<float>(j.at("x")), detail::FloatFromJson<float>(j.at("y"))};
    }
};

template <>
struct ValueJson<Engine::Vector3> {
    static nlohmann::json ToJson(const Engine::Vector3& v) {
        return {{"x", detail::FloatToJson(v.x)},
                {"y", detail::FloatToJson(v.y)},
                {"z", detail::FloatToJson(v.z)}};
    }
    static Engine::Vector3 FromJson(const nlohmann::json& j) {
        return {detail::FloatFromJson<float>(j.at("x")), detail::FloatFromJson<float>(j.at("y")),
                detail::FloatFromJson<float>(j.at("z"))};
    }
};

template <>
struct ValueJson<Engine::Vector2Int> {
    static nlohmann::json ToJson(const Engine::Vector2Int& v) { return {{"x", v.x}, {"y", v.y}}; }
    static Engine::Vector2Int FromJson(const nlohmann::json& j) {
        return {j.at("x").get<int>(), j.at("y").get<int>()};
    }
};

template <>
struct ValueJson<Engine::Vector3Int> {
    static nlohmann::json ToJson(const Engine::Vector3Int& v) {
        return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
    }
    static Engine::Vector3Int FromJson(const nlohmann::json& j) {
        return {j.at("x").get<int>(), j.at("y").get<int>(), j.at("z").get<int>()};
    }
};

}  // namespace Vantrel::ObjectEssentials
