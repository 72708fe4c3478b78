/*
 * Answers which boxes contain a world point by testing the point in each box's local frame. Both
 * queries walk the current world's colliders in the order it lists them and skip inactive ones.
 */
#include "engine/physics/physics_2d.h"

#include <cmath>

#include "engine/physics/box_collider_2d.h"
#include "engine/scene/world.h"

namespace Engine {

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
    // The point borrows the object's own z, so it starts in the object's plane whatever its depth.
    const Vector3 local = transform().InverseTransformPoint({p.x, p.y, transform().Position().z});
    // Dropping the sign keeps a negative size usable. Edges count as inside: size 2 with offset 1
    // covers 0 to 2.
    const float hx = std::abs(size.x) / 2, hy = std::abs(size.y) / 2;
    return local.x >= offset.x - hx && local.x <= offset.x + hx && local.y >= offset.y - hy &&
           local.y <= offset.y + hy;
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<BoxCollider2D*> out;
    for (BoxCollider2D* c : World::Current().FindObjectsOfType<BoxCollider2D>())
        if (c->IsActiveAndEnabled() && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point) {
    for (BoxCollider2D* c : World::Current().FindObjectsOfType<BoxCollider2D>())
        if (c->IsActiveAndEnabled() && c->OverlapPoint(point)) return c;
    return nullptr;
}

}  // namespace Engine
