// Eases its object (usually the camera) towards a target at every fixed step, vertically first,
// on one axis or both.
#pragma once

#include "engine/scene/component.h"

class CameraFollower : public Engine::Component {
  public:
    // Which coordinates follow the target.
    enum class Direction { X = 0, Y = 1, Both = 2 };

    void Fields(Engine::FieldVisitor& f) override;

    // The transform followed, or nullptr.
    Engine::Transform* Target() const;
    void SetTarget(Engine::SceneObject* target) { _target = target; }
    void SetDirection(Direction direction) { _direction = direction; }
    // Whether the follower moves at all.
    bool Active = true;
    // The object's world x and y plus the offset.
    Engine::Vector2 Position() const;
    // Sets the world x and y to value plus the offset, keeping z. With a non-zero offset this is
    // not the inverse of Position(): no code sets an offset, and this keeps the authored rule.
    void SetPosition(Engine::Vector2 value);

  protected:
    void OnFixedUpdate() override;

  private:
    Engine::Vector2 _offset;
    Engine::Ref<Engine::SceneObject> _target;
    float _lerbSpeed = 5;
    Direction _direction = Direction::Both;
};
