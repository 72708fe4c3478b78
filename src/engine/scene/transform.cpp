/*
 * Composes world position, rotation and scale from local values on demand and caches them. Setters
 * change local values and mark the subtree stale, and the next read recomputes from the nearest
 * valid ancestor down. World setters convert through the parent into local values. Changes of
 * parent go through World, which also looks after scenes and activation.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {
// An axis scaled to zero has no inverse; it gives 0 here instead of infinity or NaN.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
}  // namespace

void Transform::Moved() {
    InvalidateWorld();
    DrawChanges::Mark();
}

void Transform::InvalidateWorld() {
    if (!worldValid_) return;
    worldValid_ = false;
    for (Transform* c : children_) c->InvalidateWorld();
}

// Brings the parent up to date first, then scales, rotates and shifts. With an unrotated parent at
// x 10 and scale 2, a child at local x 3 lands at 10 + 2 * 3 = 16.
void Transform::UpdateWorld() const {
    if (worldValid_) return;
    if (parent_) {
        parent_->UpdateWorld();
        worldPosition_ =
            parent_->worldPosition_ +
            parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

// Undoes TransformPoint in reverse order: shift, rotation, scale. For that same parent, world x 16
// gives (16 - 10) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    return SafeDivide(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
    // Normalizing keeps rounding errors of the product from building up in the stored rotation.
    SetLocalRotation(parent_ ? (parent_->Rotation().Inverse() * world).Normalized() : world);
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before the parent changes, since afterwards these would be composed from the new
    // parent.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    World::Reparent(*this, parent);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        SetLocalScale(parent_ ? SafeDivide(scale, parent_->LossyScale()) : scale);
    }
}

int Transform::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : World::Roots(owner_);
    auto it = std::find(list.begin(), list.end(), this);
    // -1 means that the list does not hold this transform.
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : World::MutableRoots(owner_);
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    World::StructureChanged();
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. A
    // negative or too large index means the end.
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

// Counts the transform itself, so SetParent also refuses to make it its own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace Engine
