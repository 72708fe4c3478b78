// An event that another thread puts in SDL's queue to end the main thread's event wait. Posts are
// coalesced: once one is queued, further posts add nothing until the main thread rearms, so a
// burst of posts while it sleeps, or is busy with a frame, wakes it once.
#pragma once

#include <SDL.h>

#include <atomic>

namespace Engine {

class SdlWakeEvent {
  public:
    // Takes an event type of SDL's user range (SDL's events must be running); false when none
    // is left, and then Post does nothing.
    bool Register();
    bool Registered() const { return type_ != 0; }
    // Any thread: queues the event unless one was queued since the last Rearm.
    void Post();
    // Main thread, before it reads what the posts were about: a post from here on queues again
    // (the one queued before, if any, is still taken by this frame's poll).
    void Rearm() { queued_ = false; }
    // Whether `e` is this event.
    bool Is(const SDL_Event& e) const { return type_ != 0 && e.type == type_; }

  private:
    Uint32 type_ = 0;
    std::atomic<bool> queued_{false};
};

}  // namespace Engine
