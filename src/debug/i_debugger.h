// A debug output: something that takes a message, an optional context object and text tags.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vantrel::DDebug {

class IDebugger {
  public:
    virtual ~IDebugger() = default;
    // Handles one message; `context` may be nullptr.
    virtual void Debug(const std::string& message, const Engine::Object* context,
                       const std::vector<std::string>& tags) = 0;
};

}  // namespace Vantrel::DDebug
