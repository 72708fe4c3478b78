// Short on-screen toasts through the Android bridge; does nothing on other platforms.
#pragma once

#include <string>

#include "debug/singleton.h"
#include "engine/services/android.h"

namespace Vantrel::DDebug {

class ToastMessage final : public Singleton<ToastMessage> {
  public:
    // Shows `toastString` as a short toast on the Android UI thread. Needs a live instance that
    // has started; elsewhere, or before that, nothing is shown.
    static void ShowToastOnUiThread(const std::string& toastString);

    // "<object name> (ToastMessage)", the prefix of its log line.
    std::string Description() const;

  protected:
    // Takes the activity and its application context (Android only).
    void OnStart() override;

  private:
    std::string _toastString;
    std::string _input;
    Engine::Android::JavaObject _currentActivity;
    Engine::Android::JavaObject _playerClass;
    Engine::Android::JavaObject _context;
    bool started_ = false;
};

}  // namespace Vantrel::DDebug
