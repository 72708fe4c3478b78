// Several debug outputs behind one: a message goes to each in order.
#pragma once

#include <vector>

#include "debug/i_debugger.h"

namespace Vantrel::DDebug {

class CombinedDebugger final : public IDebugger {
  public:
    // Copies the outputs. Outputs that are engine objects (the debugger assets) are skipped once
    // destroyed; others must outlive this.
    explicit CombinedDebugger(const std::vector<IDebugger*>& debuggers);

    // Calls Debug on each live output in order.
    void Debug(const std::string& message, const Engine::Object* context,
               const std::vector<std::string>& tags) override;
    // The live outputs in order.
    std::vector<IDebugger*> Debuggers() const;

  private:
    struct Output {
        IDebugger* debugger;
        Engine::Ref<IDebugger> object;  // set when the output is an engine object
    };
    std::vector<Output> _debuggers;
};

}  // namespace Vantrel::DDebug
