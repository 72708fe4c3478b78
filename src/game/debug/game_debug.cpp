/*
 * Routes a debug message to the output of the running platform. UDebug::Debug looks the platform
 * up in a fixed table and visits the output found there, which either writes to the log or goes on
 * to ToastMessage. A toast also needs a ToastMessage instance whose OnStart has already fetched
 * the Android context.
 */
#include <map>
#include <variant>

#include "engine/core/log.h"
#include "game/debug/android_debugger.h"
#include "game/debug/editor_debugger.h"
#include "game/debug/toast_message.h"
#include "game/debug/u_debug.h"

void EditorDebugger::Debug(const std::string& message, const Engine::Object*) const {
    Engine::Log::Info(message);
}

std::string AndroidDebugger::ToastText(const std::string& message, const Engine::Object* context) {
    return context ? message + " - " + context->Name() : message;
}

void AndroidDebugger::Debug(const std::string& message, const Engine::Object* context) const {
    ToastMessage::ShowToastOnUiThread(ToastText(message, context));
}

namespace {
using Output = std::variant<AndroidDebugger, EditorDebugger>;
// Built on the first call, so it does not depend on the order in which other statics are
// initialised.
const std::map<Engine::RuntimePlatform, Output>& Table() {
    static const std::map<Engine::RuntimePlatform, Output> table{
        {Engine::RuntimePlatform::Android, AndroidDebugger{}},
        {Engine::RuntimePlatform::WindowsEditor, EditorDebugger{}},
        {Engine::RuntimePlatform::LinuxEditor, EditorDebugger{}},
        {Engine::RuntimePlatform::OSXEditor, EditorDebugger{}},
    };
    return table;
}
}  // namespace

bool UDebug::HasOutput(Engine::RuntimePlatform platform) {
    return Table().count(platform) > 0;
}

void UDebug::Debug(const std::string& message, const Engine::Object* context) {
    auto it = Table().find(Engine::Application::platform());
    if (it == Table().end()) return;
    // The generic lambda compiles only while each output type has a Debug taking these two
    // arguments.
    std::visit([&](const auto& output) { output.Debug(message, context); }, it->second);
}

void ToastMessage::OnStart() {
    Singleton<ToastMessage>::OnStart();
    if (!Engine::Android::IsAvailable()) return;
    _currentActivity = Engine::Android::CurrentActivity();
    _context = Engine::Android::ApplicationContext(_currentActivity);
    started_ = true;
}

// A toast asked for before OnStart has run is dropped, not queued.
void ToastMessage::ShowToastOnUiThread(const std::string& toastString) {
    if (!Engine::Android::IsAvailable()) return;
    ToastMessage* instance = Instance();
    if (!instance || !instance->started_) return;
    instance->_toastString = toastString;
    // The closure holds its own copies of the name, context and text, so it reads nothing from the
    // component when it runs on the UI thread.
    Engine::Android::RunOnUiThread([description = instance->Owner().Name() + " (ToastMessage)",
                                    context = instance->_context, text = toastString] {
        Engine::Log::Info(description + ": Running on UI thread");
        Engine::Android::ShowToast(context, text);
    });
}
