#include "engine/services/android.h"

namespace Engine {

// This build has no Java side to talk to; an Android build replaces this file with one over JNI.
bool Android::IsAvailable() {
    return false;
}
Android::JavaObject Android::CurrentActivity() {
    return {};
}
Android::JavaObject Android::ApplicationContext(const JavaObject&) {
    return {};
}
bool Android::RunOnUiThread(std::function<void()>) {
    return false;
}
bool Android::ShowToast(const JavaObject&, const std::string&) {
    return false;
}

}  // namespace Engine
