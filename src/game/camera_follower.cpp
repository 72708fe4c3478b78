/*
 * Moves the object by a share of its remaining distance to the target, so it slows as it gets
 * near. Nothing moves while Active is false or there is no target.
 */
#include "game/camera_follower.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

using Engine::Vector2;
using Engine::Vector3;

void CameraFollower::Fields(Engine::FieldVisitor& f) {
    f("_offset", _offset);
    f("_target", _target);
    f("_lerbSpeed", _lerbSpeed);
    f("_direction", _direction);
    f("Active", Active);
}

Engine::Transform* CameraFollower::Target() const {
    return _target ? &_target->transform() : nullptr;
}

Vector2 CameraFollower::Position() const {
    return transform().Position().XY() + _offset;
}

void CameraFollower::SetPosition(Vector2 value) {
    const Vector3 p = transform().Position();
    transform().SetPosition({value.x + _offset.x, value.y + _offset.y, p.z});
}

void CameraFollower::OnFixedUpdate() {
    Component::OnFixedUpdate();
    Engine::Transform* target = Target();
    if (!Active || !target) return;
    // At speed 5 and a 0.02 s step, t is 0.1. The clamp keeps a large speed or step from
    // overshooting the goal.
    const float t = Engine::Mathf::Clamp01(_lerbSpeed * Engine::Time::fixedDeltaTime);
    const Vector3 goal = target->Position();
    if (_direction == Direction::Y || _direction == Direction::Both) {
        const Vector2 p = Position();
        SetPosition(p + (Vector2{p.x, goal.y} - p) * t);
    }
    if (_direction == Direction::X || _direction == Direction::Both) {
        // Position is read again so that this step keeps the y just set.
        const Vector2 p = Position();
        SetPosition(p + (Vector2{goal.x, p.y} - p) * t);
    }
}
