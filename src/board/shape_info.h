// The (size, colour) pair that names a kind of shape; colour -1 is an empty stretch of a row.
#pragma once

#include "engine/core/fields.h"

struct ShapeInfo {
    // Colour of an empty stretch of a generated row.
    static constexpr int EmptyColor = -1;

    int size = 1;   // cells wide
    int color = 0;  // catalogue colour; -1 for an empty stretch

    // Whether this names a real shape (not an empty stretch).
    bool IsShape() const { return color >= 0; }
    bool operator==(const ShapeInfo&) const = default;

    void Fields(Engine::FieldVisitor& f) {
        f("size", size);
        f("color", color);
    }
};
