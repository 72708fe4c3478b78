// The game's own toast component on the game's single-instance base; the same steps as the
// library's toast, doing nothing off Android.
#pragma once

#include <string>

#include "engine/services/android.h"
#include "routines/singleton.h"

class ToastMessage final : public Singleton<ToastMessage> {
  public:
    // Shows `toastString` as a short toast on the Android UI thread; nothing elsewhere.
    static void ShowToastOnUiThread(const std::string& toastString);

  protected:
    void OnStart() override;

  private:
    std::string _toastString;
    Engine::Android::JavaObject _currentActivity;
    Engine::Android::JavaObject _context;
    bool started_ = false;
};
