/*
 * Moves the object around its start position in the x-y plane, one step a frame, from a coroutine
 * with its own clock.
 */
#include "app/demo_orbit.h"

#include <cmath>

#include "engine/core/time.h"

namespace Slidefall {

void DemoOrbit::OnStart() {
    Component::OnStart();
    StartRoutine(Orbit(this, transform().Position()));
}

Engine::Routine DemoOrbit::Orbit(Engine::Ref<DemoOrbit> self, Engine::Vector3 centre) {
    // The reference is tested again after each wait, so the loop ends once the component is gone.
    for (double t = 0; self; t += Engine::Time::deltaTime) {
        // The 0.1 floor prevents a division by zero. A phase of 0.25 starts at centre.y + radius.
        const double turns = self->_phase + t / std::max(0.1f, self->_period);
        const double a = turns * 2 * M_PI;
        self->transform().SetPosition({centre.x + self->_radius * static_cast<float>(std::cos(a)),
                                       centre.y + self->_radius * static_cast<float>(std::sin(a)),
                                       centre.z});
        co_await Engine::NextFrame();
    }
}

}  // namespace Slidefall
