// 2D point queries over the enabled box colliders of active objects.
#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace Engine {

class BoxCollider2D;

class Physics2D {
  public:
    // The first collider (in hierarchy order) containing the point, or nullptr.
    static BoxCollider2D* OverlapPoint(Vector2 point);
    // Every collider containing the point.
    static std::vector<BoxCollider2D*> OverlapPointAll(Vector2 point);
};

}  // namespace Engine
