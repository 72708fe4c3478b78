/*
 * Fans a message out to the outputs still live at the moment of the call.
 */
#include "debug/combined_debugger.h"

namespace Vantrel::DDebug {

CombinedDebugger::CombinedDebugger(const std::vector<IDebugger*>& debuggers) {
    for (IDebugger* d : debuggers)
        if (d) _debuggers.push_back({d, Engine::Ref<IDebugger>(d)});
}

std::vector<IDebugger*> CombinedDebugger::Debuggers() const {
    std::vector<IDebugger*> out;
    for (const Output& o : _debuggers) {
        // Generation 0 marks an output that is not an engine object; it has no lifetime to check
        // here, so it is kept.
        const bool isObject = o.object.Id().generation != 0;
        if (!isObject || o.object.Alive()) out.push_back(o.debugger);
    }
    return out;
}

void CombinedDebugger::Debug(const std::string& message, const Engine::Object* context,
                             const std::vector<std::string>& tags) {
    for (IDebugger* d : Debuggers()) d->Debug(message, context, tags);
}

}  // namespace Vantrel::DDebug
