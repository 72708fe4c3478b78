// The analytics service layer: activation with an API key and options. Here it only records the
// activation in the log; the key itself is never logged.
#pragma once

#include <string>

namespace Engine {

class Analytics {
  public:
    struct Options {
        // Whether the first activation counts as an update of an earlier install.
        bool firstActivationIsUpdate = false;
    };
    // Activates the service once; a second call is ignored. Returns whether it is now active.
    static bool Activate(const std::string& apiKey, Options options);
    static bool Activate(const std::string& apiKey) { return Activate(apiKey, Options{}); }
    static bool IsActive();
    // Back to the inactive state (tests).
    static void Reset();
};

}  // namespace Engine
