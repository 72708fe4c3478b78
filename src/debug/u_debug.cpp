/*
 * Sends messages to one output that is chosen on demand and kept in a function-local static.
 * Without settings the message is dropped.
 */
#include "debug/u_debug.h"

#include "debug/u_debug_settings.h"
#include "engine/platform/application.h"

namespace Vantrel::DDebug {

namespace {
struct State {
    Engine::Ref<UDebugSettings> _uDebugSettings;
    bool settingsRead = false;
    std::shared_ptr<IDebugger> _debugger;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

IDebugger* UDebug::CurrentDebugger() {
    State& s = S();
    if (s._debugger) return s._debugger.get();
    // settingsRead makes a missing asset a final answer, so later messages do not ask Resources
    // again until Reset.
    if (!s.settingsRead) {
        s._uDebugSettings = UDebugSettings::Default();
        s.settingsRead = true;
    }
    if (!s._uDebugSettings) return nullptr;
    s._debugger = s._uDebugSettings->GetDebugger(Engine::Application::platform());
    return s._debugger.get();
}

void UDebug::Debug(const std::string& message, const Engine::Object* context,
                   const std::vector<std::string>& tags) {
    if (IDebugger* d = CurrentDebugger()) d->Debug(message, context, tags);
}

void UDebug::Debug(const std::string& message, const std::vector<std::string>& tags) {
    Debug(message, nullptr, tags);
}

void UDebug::Reset() {
    // The state owns the output, so a pointer obtained from CurrentDebugger must not be used after
    // this.
    S() = State{};
}

}  // namespace Vantrel::DDebug
