// The debug logging facade: routes a message, an optional context and tags to the outputs the
// settings name for the running platform. The output is chosen at the first use and kept.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/i_debugger.h"

namespace Vantrel::DDebug {

class UDebug {
  public:
    UDebug() = delete;

    // Sends a message with a context object (may be nullptr) and tags.
    static void Debug(const std::string& message, const Engine::Object* context,
                      const std::vector<std::string>& tags = {});
    // Sends a message without context.
    static void Debug(const std::string& message, const std::vector<std::string>& tags = {});
    // The output of this run: chosen from the settings for the current platform at the first
    // call; nullptr when there are no settings.
    static IDebugger* CurrentDebugger();
    // Forgets the settings and the chosen output (tests that swap the resources).
    static void Reset();
};

}  // namespace Vantrel::DDebug
