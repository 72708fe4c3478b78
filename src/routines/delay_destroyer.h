// DelayDestroyer: removes its scene object once an effect has played out: after a set delay, the
// duration of a particle system, or the length of an animator's current state.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/ui/state_animator.h"

class DelayDestroyer : public Engine::Component {
  public:
    // Where the delay comes from.
    enum class Type { Custom = 0, Particle = 1, Animator = 2 };

    void Fields(Engine::FieldVisitor& f) override;

    // The delay in seconds: `_delay`, the particle system's duration, or the animator's current
    // state length divided by that state's speed multiplier. OutOfRangeError for an unknown
    // `_type`, InvalidOperationError when the source it names is not set.
    float GetTime() const;

    // Set up in code (scenes and templates set the fields through Fields).
    void SetType(Type type) { _type = type; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetParticleSystem(Engine::ParticleSystem* system) { _particleSystem = system; }
    void SetAnimator(Engine::StateAnimator* animator) { _anim = animator; }

  protected:
    // Waits for the end of the first frame, then GetTime() seconds, then destroys the object.
    void OnStart() override;

  private:
    Engine::Routine DestroyAfterDelay();

    Type _type = Type::Custom;
    Engine::Ref<Engine::ParticleSystem> _particleSystem;
    float _delay = 0;
    Engine::Ref<Engine::StateAnimator> _anim;
};
