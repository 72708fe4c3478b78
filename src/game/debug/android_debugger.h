// The game's own phone debug output: a toast of the message and the context's name.
#pragma once

#include <string>

#include "engine/core/object.h"

class AndroidDebugger {
  public:
    // Toasts "message - <context name>" ("message" without a live context); nothing off Android.
    void Debug(const std::string& message, const Engine::Object* context) const;
    // The toast text for a message.
    static std::string ToastText(const std::string& message, const Engine::Object* context);
};
