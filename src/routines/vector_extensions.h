// One-line vector edits (replace a component, drop to the ground plane, round to cells).
#pragma once

#include <optional>

#include "engine/math/vector.h"

class VectorExtensions {
  public:
    VectorExtensions() = delete;

    static Engine::Vector3 WithX(Engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static Engine::Vector3 WithY(Engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static Engine::Vector3 WithZ(Engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static Engine::Vector2 WithX(Engine::Vector2 v, float x) { return {x, v.y}; }
    static Engine::Vector2 WithY(Engine::Vector2 v, float y) { return {v.x, y}; }
    static Engine::Vector3 WithXY(Engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
    static Engine::Vector3 WithXZ(Engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
    static Engine::Vector3 WithYZ(Engine::Vector3 v, float y, float z) { return {v.x, y, z}; }

    // Each component to the nearest integer, halves to the even neighbour (2.5 -> 2, -1.5 -> -2).
    static Engine::Vector2Int RoundToInt(Engine::Vector2 v);
    static Engine::Vector3Int RoundToInt(Engine::Vector3 v);

    // (x, z).
    static Engine::Vector2 ToXZ(Engine::Vector3 v) { return {v.x, v.z}; }
    // (v.x, y or 0, v.y).
    static Engine::Vector3 ToXZtoXYZ(Engine::Vector2 v, std::optional<float> y = std::nullopt) {
        return {v.x, y.value_or(0.0f), v.y};
    }
};
