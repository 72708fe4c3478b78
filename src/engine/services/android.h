// The bridge to the Android framework: the current activity, its application context, running code
// on the UI thread and short toasts. Off Android it reports itself unavailable and does nothing.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class Android {
  public:
    // An opaque handle to a Java object; empty off Android.
    struct JavaObject {
        void* handle = nullptr;
        explicit operator bool() const { return handle != nullptr; }
    };

    // Whether the calls below reach a real Android framework.
    static bool IsAvailable();
    static JavaObject CurrentActivity();
    static JavaObject ApplicationContext(const JavaObject& activity);
    // Queues `fn` on the Android UI thread; off Android it is dropped (and false returned).
    static bool RunOnUiThread(std::function<void()> fn);
    // Shows a short toast; off Android nothing is shown (and false returned).
    static bool ShowToast(const JavaObject& context, const std::string& text);
};

}  // namespace Engine
