// A scene object's place: local position, rotation and scale relative to its parent, and the
// ordered children. World values are composed on first use and kept until this transform or one
// above it changes, so drawing a still board composes nothing.
#pragma once

#include <vector>

#include "engine/core/draw_changes.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { SetLocal(localPosition_, p); }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) { SetLocal(localRotation_, q); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { SetLocal(localScale_, s); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    // The world scale (product of the local scales up the chain).
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    // Whether this is `other` or one of its descendants.
    bool IsChildOf(const Transform& other) const;
    Transform* Root();

  private:
    template <class T>
    void SetLocal(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Moved();
    }
    // This transform and everything below it moved: their kept world values are stale.
    void Moved();
    void InvalidateWorld();
    void UpdateWorld() const;

    friend class SceneObject;
    friend class World;
    friend class SceneLoader;
    SceneObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // World values, valid only while worldValid_; a valid transform's parent is valid too, so
    // invalidation stops at the first stale one.
    mutable bool worldValid_ = false;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
};

}  // namespace Engine
