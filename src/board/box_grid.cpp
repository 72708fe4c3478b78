/*
 * Converts between whole cells and offsets from cell (0, 0) by multiplying or dividing by the
 * pitch, and works out neighbours and centres of cell sets from plain coordinates.
 */
#include "board/box_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Engine::Vector2;
using Engine::Vector2Int;

namespace {

// Rounds half to even like the rest of the engine; values beyond int (and +inf) give the
// smallest int, as a float-to-int conversion on the phones' hardware does.
int RoundAxis(float q) {
    // This test must precede the cast, since converting an out-of-range float to int is undefined.
    // The upper bound is 2^31 because a float cannot hold the largest int exactly.
    if (!std::isfinite(q) || q >= 2147483648.0f || q < -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(std::nearbyint(q));
}

}  // namespace

Vector2 BoxGrid::GetRelativePositionForCoordinate(Vector2Int c) const {
    return Vector2(static_cast<float>(c.x), static_cast<float>(c.y)) * Pitch();
}

// With a pitch of 1.5, an offset of 2.25 is 1.5 cells and rounds to 2, while 3.75 is 2.5 cells and
// also rounds to 2. A zero pitch yields the smallest int on both axes.
Vector2Int BoxGrid::GetNearestCoordinateForRelativePosition(Vector2 p) const {
    return {RoundAxis(p.x / Pitch()), RoundAxis(p.y / Pitch())};
}

Vector2Int BoxGrid::InverseCoordinate(Vector2Int, Vector2Int rel) const {
    return {-rel.x, -rel.y};
}

// Base (2, 3) with rel (1, 0) is cell (3, 3); seen from newBase (1, 1) that is (2, 2).
Vector2Int BoxGrid::RelativeCoordinate(Vector2Int base, Vector2Int rel, Vector2Int newBase) {
    return base + rel - newBase;
}

std::vector<Vector2Int> BoxGrid::GetAdjacentCoordinates(Vector2Int c) {
    return {c + Vector2Int(0, 1), c + Vector2Int(1, 0), c + Vector2Int(0, -1),
            c + Vector2Int(-1, 0)};
}

std::vector<Vector2Int> BoxGrid::GetAdjacentCoordinates(const std::vector<Vector2Int>& set) {
    auto contains = [](const std::vector<Vector2Int>& v, Vector2Int c) {
        return std::find(v.begin(), v.end(), c) != v.end();
    };
    std::vector<Vector2Int> out;
    for (Vector2Int c : set)
        for (Vector2Int n : GetAdjacentCoordinates(c))
            if (!contains(set, n) && !contains(out, n)) out.push_back(n);
    return out;
}

Vector2 BoxGrid::GetCenterOfGravityCoordinate(const std::vector<Vector2Int>& set) {
    if (set.empty()) return {0, 0};
    Vector2 sum;
    for (Vector2Int c : set) sum += Vector2(static_cast<float>(c.x), static_cast<float>(c.y));
    return sum / static_cast<float>(set.size());
}
