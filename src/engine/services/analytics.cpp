/*
 * Keeps one process-wide flag for whether analytics are on, set by the first activation with a
 * non-empty key.
 */
#include "engine/services/analytics.h"

#include "engine/core/log.h"

namespace Engine {

namespace {
bool active = false;
}

bool Analytics::Activate(const std::string& apiKey, Options options) {
    // Tested before the key, so a repeated call returns true even with an empty one.
    if (active) return true;
    if (apiKey.empty()) {
        Log::Warning("Analytics: no API key is configured; analytics stay off");
        return false;
    }
    active = true;
    Log::Info(options.firstActivationIsUpdate ? "Analytics: activated (as an update)"
                                              : "Analytics: activated");
    return true;
}

bool Analytics::IsActive() {
    return active;
}
void Analytics::Reset() {
    active = false;
}

}  // namespace Engine
