/*
 * Runs the timed removal as a routine: OnStart launches DestroyAfterDelay, which lets the frame
 * end, asks GetTime for the delay, waits and destroys the owner. The delay is read once, so
 * changing a field during the wait has no effect.
 */
#include "routines/delay_destroyer.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/scene/world.h"
#include "routines/simple_routine.h"

void DelayDestroyer::Fields(Engine::FieldVisitor& f) {
    f("_type", _type);
    f("_particleSystem", _particleSystem);
    f("_delay", _delay);
    f("_anim", _anim);
}

float DelayDestroyer::GetTime() const {
    switch (_type) {
        case Type::Custom:
            return _delay;
        case Type::Particle:
            if (!_particleSystem)
                throw Engine::InvalidOperationError("DelayDestroyer: no particle system is set");
            return _particleSystem->Duration();
        case Type::Animator: {
            if (!_anim) throw Engine::InvalidOperationError("DelayDestroyer: no animator is set");
            const auto info = _anim->GetCurrentStateInfo(0);
            // A faster state ends sooner: a length of 3 at multiplier 2 gives 1.5.
            return info.length / info.speedMultiplier;
        }
    }
    // Reached when _type holds a number outside the enum, since each named case returns or throws.
    throw Engine::OutOfRangeError(fmt::format(
        "DelayDestroyer: _type {} is not Custom, Particle or Animator", static_cast<int>(_type)));
}

void DelayDestroyer::OnStart() {
    Engine::Component::OnStart();
    StartRoutine(DestroyAfterDelay());
}

Engine::Routine DelayDestroyer::DestroyAfterDelay() {
    co_await Engine::EndOfFrame();
    // Read only now: whatever set up the effect this frame has had its say.
    const float delay = GetTime();
    // If GetTime threw, the routine never gets here and the object is not destroyed.
    co_await SimpleRoutine::DelayRoutine(delay);
    Engine::Destroy(&Owner());
}
