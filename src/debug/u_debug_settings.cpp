/*
 * Turns the per-platform lists of the settings into a single CombinedDebugger, leaving out entries
 * that are switched off or whose reference is empty.
 */
#include "debug/u_debug_settings.h"

#include "debug/combined_debugger.h"
#include "engine/assets/resources.h"

namespace Vantrel::DDebug {

std::vector<IDebugger*> PlatformDebuggers::ActiveDebuggers() const {
    std::vector<IDebugger*> out;
    for (const auto& e : debuggers)
        if (e.active && e.debugger) out.push_back(e.debugger.Get());
    return out;
}

UDebugSettings* UDebugSettings::Default() {
    return Engine::Resources::Load<UDebugSettings>("UDebugSettings");
}

std::shared_ptr<IDebugger> UDebugSettings::GetDebugger(Engine::RuntimePlatform platform) const {
    for (const auto& entry : _debuggers)
        if (entry.platform == platform)
            return std::make_shared<CombinedDebugger>(entry.ActiveDebuggers());
    // Not nullptr: UDebug keeps this empty output and so does not search the list again.
    return std::make_shared<CombinedDebugger>(std::vector<IDebugger*>{});
}

}  // namespace Vantrel::DDebug
