// Which debug outputs are active on which platform, loaded from "UDebugSettings".
#pragma once

#include <memory>
#include <vector>

#include "debug/debugger.h"
#include "debug/i_debugger.h"
#include "engine/assets/asset.h"
#include "engine/platform/application.h"

namespace Vantrel::DDebug {

// An output with a switch.
struct DebuggerAndActive {
    Engine::Ref<Debugger> debugger;
    bool active = true;
    void Fields(Engine::FieldVisitor& f) {
        f("debugger", debugger);
        f("active", active);
    }
};

// The outputs of one platform.
struct PlatformDebuggers {
    Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxEditor;
    std::vector<DebuggerAndActive> debuggers;
    void Fields(Engine::FieldVisitor& f) {
        f("platform", platform);
        f("debuggers", debuggers);
    }
    // The live outputs of the active entries, in list order.
    std::vector<IDebugger*> ActiveDebuggers() const;
};

class UDebugSettings : public Engine::Asset {
  public:
    void Fields(Engine::FieldVisitor& f) override { f("_debuggers", _debuggers); }

    // The packaged settings ("UDebugSettings"); nullptr when missing.
    static UDebugSettings* Default();
    // A combined output over the active outputs of the first entry for `platform` (none: an
    // output that drops everything). Never empty.
    std::shared_ptr<IDebugger> GetDebugger(Engine::RuntimePlatform platform) const;

    std::vector<PlatformDebuggers> _debuggers;
};

}  // namespace Vantrel::DDebug
