#include "debug/toast_message.h"

#include "engine/core/log.h"

namespace Vantrel::DDebug {

void ToastMessage::OnStart() {
    Singleton<ToastMessage>::OnStart();
    if (!Engine::Android::IsAvailable()) return;
    _currentActivity = Engine::Android::CurrentActivity();
    _context = Engine::Android::ApplicationContext(_currentActivity);
    started_ = true;
}

std::string ToastMessage::Description() const {
    return Owner().Name() + " (ToastMessage)";
}

void ToastMessage::ShowToastOnUiThread(const std::string& toastString) {
    if (!Engine::Android::IsAvailable()) return;
    ToastMessage* instance = Instance();
    if (!instance || !instance->started_) return;
    instance->_toastString = toastString;
    // The UI thread gets its own copy of the text and context: a second toast asked for before
    // this one runs must not change it, and the component may be gone by then.
    Engine::Android::RunOnUiThread(
        [description = instance->Description(), context = instance->_context, text = toastString] {
            Engine::Log::Info(description + ": Running on UI thread");
            Engine::Android::ShowToast(context, text);
        });
}

}  // namespace Vantrel::DDebug
