#include "engine/platform/sdl/sdl_wake_event.h"

namespace Engine {

bool SdlWakeEvent::Register() {
    if (type_ != 0) return true;
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) return false;
    type_ = type;
    return true;
}

void SdlWakeEvent::Post() {
    if (type_ == 0 || queued_.exchange(true)) return;
    SDL_Event e{};
    e.type = type_;
    // A full queue (or a filter) takes no event: the next post tries again.
    if (SDL_PushEvent(&e) != 1) queued_ = false;
}

}  // namespace Engine
