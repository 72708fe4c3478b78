// A box in the object's local frame (size and offset), found by Physics2D point queries.
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class BoxCollider2D : public Component {
  public:
    Vector2 size{1, 1};
    Vector2 offset;
    void Fields(FieldVisitor& f) override {
        f("size", size);
        f("offset", offset);
    }
    // Whether the world point lies inside the box (rotation and scale of the transform applied).
    bool OverlapPoint(Vector2 worldPoint) const;
};

}  // namespace Engine
