// The game's own desktop debug output (outside the library namespace): the message, unchanged,
// to the engine log.
#pragma once

#include <string>

#include "engine/core/object.h"

class EditorDebugger {
  public:
    // Writes `message` to the log as an information line.
    void Debug(const std::string& message, const Engine::Object* context) const;
};
