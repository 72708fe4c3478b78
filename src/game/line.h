// A straight line in the plane: y = M x + C, or the vertical line x = XVertical.
#pragma once

#include "engine/core/fields.h"

struct Line {
    // The slope of a non-vertical line.
    float M() const { return _m; }
    void SetM(float m) { _m = m; }
    // The y intercept of a non-vertical line.
    float C = 0;
    // Whether the line is vertical (then only XVertical counts).
    bool IsVertical = false;
    // The x of a vertical line.
    float XVertical = 0;

    void Fields(Engine::FieldVisitor& f) {
        f("_m", _m);
        f("C", C);
        f("IsVertical", IsVertical);
        f("XVertical", XVertical);
    }
    bool operator==(const Line&) const = default;

  private:
    float _m = 0;
};
