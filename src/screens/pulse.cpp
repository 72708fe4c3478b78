/*
 * Swells a screen element along half a sine wave, one step a frame, and leaves it at normal scale.
 */
#include "screens/pulse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/routine/waits.h"

namespace MyGame {

Engine::Routine Pulse(Engine::Ref<Engine::Component> target, float seconds, float peak) {
    const float time = std::max(0.05f, seconds);
    // The target is tested again after each wait, as it may be gone by then.
    for (float t = 0; t < time && target; t += Engine::Time::deltaTime) {
        // With peak 1.2 and time 0.5, t = 0.25 gives a sine of 1 and so a scale of 1.2.
        const float s = 1 + (peak - 1) * std::sin(3.14159265f * t / time);
        target->transform().SetLocalScale({s, s, 1});
        co_await Engine::NextFrame();
    }
    if (target) target->transform().SetLocalScale({1, 1, 1});
}

}  // namespace MyGame
