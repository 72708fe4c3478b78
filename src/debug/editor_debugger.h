// The debug output of desktop builds: the engine log.
#pragma once

#include "debug/debugger.h"

namespace Vantrel::DDebug {

class EditorDebugger final : public Debugger {
  public:
    // Writes BuildString(...) to the log as an information line.
    void WriteDebug(const std::string& message, const Engine::Object* context,
                    const std::vector<std::string>& tags) override;
};

}  // namespace Vantrel::DDebug
