// One smooth swell of a screen element and back, the way the screens greet a new best.
#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace MyGame {

// Scales `target`'s transform up to `peak` and back to 1 over `seconds` (sine over half a turn).
// Defined out of line: an inline coroutine's frame differs from one unit to the next in the
// compiler's temporaries, which the release build's link-time optimiser reports as two types.
Engine::Routine Pulse(Engine::Ref<Engine::Component> target, float seconds, float peak);

}  // namespace MyGame
