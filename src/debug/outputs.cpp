/*
 * Both outputs turn the message, context and tags into one string with BuildString and differ only
 * in where it goes: an information line in the engine log, or a toast on the Android UI thread.
 */
#include "debug/android_debugger.h"
#include "debug/editor_debugger.h"
#include "debug/toast_message.h"
#include "engine/core/log.h"

namespace Vantrel::DDebug {

void EditorDebugger::WriteDebug(const std::string& message, const Engine::Object* context,
                                const std::vector<std::string>& tags) {
    Engine::Log::Info(BuildString(message, context, tags));
}

void AndroidDebugger::WriteDebug(const std::string& message, const Engine::Object* context,
                                 const std::vector<std::string>& tags) {
    ToastMessage::ShowToastOnUiThread(BuildString(message, context, tags));
}

}  // namespace Vantrel::DDebug
