// The game's reduced debug facade: a fixed platform table (Android to the toast output, the
// desktop editors to the log) and no tags or settings asset.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/platform/application.h"

class UDebug {
  public:
    UDebug() = delete;
    // Sends `message` to the output of the running platform; nothing on platforms without one.
    static void Debug(const std::string& message, const Engine::Object* context = nullptr);
    // Whether `platform` has an output in the table.
    static bool HasOutput(Engine::RuntimePlatform platform);
};
