// The debug output of phone builds: a short on-screen toast.
#pragma once

#include "debug/debugger.h"

namespace Vantrel::DDebug {

class AndroidDebugger final : public Debugger {
  public:
    // Shows BuildString(...) as a short toast (nothing off Android).
    void WriteDebug(const std::string& message, const Engine::Object* context,
                    const std::vector<std::string>& tags) override;
};

}  // namespace Vantrel::DDebug
