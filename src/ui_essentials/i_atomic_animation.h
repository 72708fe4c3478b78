// IAtomicAnimation: one named animation that an animator starts and stops and that reports when a
// run ends by itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace Vantrel::Essentials::UI {

class IAtomicAnimation {
  public:
    // Where a run stands; nothing enters Paused.
    enum class Status : std::int32_t { None = 0, Playing = 1, Paused = 2 };

    virtual ~IAtomicAnimation() = default;
    // Raised with this animation when a run ends by itself (not on Stop).
    virtual Engine::Event<IAtomicAnimation*>& Completed() = 0;
    // The name an animator plays it by.
    virtual const std::string& Name() const = 0;
    // Starts a run from a normalized offset (0 = the beginning).
    virtual void Play(float normalized) = 0;
    // Ends the current run silently.
    virtual void Stop() = 0;
};

}  // namespace Vantrel::Essentials::UI
