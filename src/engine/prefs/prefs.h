// The game-wide preferences store: one PrefsStore behind static calls, opened lazily in the folder
// the platform names, saved by the World at the end of every frame that changed it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"

namespace Engine {

class Prefs {
  public:
    // The file name of the store inside its folder.
    static constexpr const char* FileName = "prefs.json";

    // Makes `store` the store of every call below; a store installed before is saved and closed
    // (after `store` has loaded, so two stores should not share a file).
    static void Install(std::unique_ptr<PrefsStore> store);
    // Saves and closes the installed store (at exit, or when a test ends). Nothing when none.
    static void Uninstall();
    // The folder in which Store() opens `FileName` when no store is installed (created if needed).
    // A store already open is not affected.
    static void SetFolder(std::filesystem::path folder);
    // Whether a store is installed or open.
    static bool IsOpen();
    // The installed store, opening the one in the SetFolder folder on first use; throws
    // InvalidOperationError when there is neither.
    static PrefsStore& Store();

    // The calls of PrefsStore, on Store().
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Saves now if anything changed; false when the save failed. True when no store is open.
    static bool Flush();
    // The end-of-frame save the World runs: writes only when a store is open and dirty, never
    // opens one and never throws.
    static void FlushIfDirty();
};

}  // namespace Engine
