/*
 * Guards the single run of a Routine: Begin hands out the coroutine handle once and throws for an
 * empty or already started one, and Reset always throws.
 */
#include "engine/routine/routine.h"

#include <string>

#include "engine/core/errors.h"

namespace Engine {

void Routine::Reset() {
    throw NotSupportedError("A Routine cannot be reset: it runs once");
}

Routine::Handle Routine::Begin(const char* how) {
    if (!handle_)
        throw InvalidOperationError(std::string("An empty Routine cannot be ") + how +
                                    " (it was moved from or never made)");
    if (handle_.promise().started)
        throw InvalidOperationError(std::string("A Routine runs once: this one was already ") +
                                    (handle_.done() ? "run to its end" : "started") +
                                    " and cannot be " + how + " again");
    // Set before the handle leaves, so a second Begin fails even if the first step has not run
    // yet.
    handle_.promise().started = true;
    return handle_;
}

}  // namespace Engine
