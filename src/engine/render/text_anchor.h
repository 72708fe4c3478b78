// Where text sits in its box: the nine anchors, upper row first (the authored enum values).
#pragma once

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// 0 left, 1 centre, 2 right.
inline int AnchorColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// 0 top, 1 middle, 2 bottom.
inline int AnchorRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace Engine
