// What the game knows about the program it runs in: platform, identifiers from the settings asset
// resources/ProjectSettings.json, the persistent data folder, frame rate, URL opening, quitting.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

class Application {
  public:
    static RuntimePlatform platform();
    static bool isEditor();
    static bool isMobilePlatform();
    // From ProjectSettings.json ("applicationIdentifier", "productName", "companyName").
    static const std::string& identifier();
    static const std::string& productName();
    static const std::string& companyName();
    // The build's version, the one of the CMake project (also in the package and its metadata).
    static const std::string& version();
    // A named setting of ProjectSettings.json ("" when absent): store ids, service keys.
    static std::string Setting(const std::string& key);
    // Where the preferences and screenshots go: by the XDG rules on a Linux desktop, SDL's pref
    // path elsewhere, or the folder set for tests. Empty when no folder can be named (no usable
    // XDG_DATA_HOME nor HOME): the game then plays without saving. The folder may not exist yet.
    static std::filesystem::path persistentDataPath();
    // $XDG_DATA_HOME/company/product when XDG_DATA_HOME is absolute, else
    // $HOME/.local/share/company/product when HOME is, else empty.
    static std::filesystem::path DataFolderByXdgRules(const char* dataHome, const char* home,
                                                      const std::string& company,
                                                      const std::string& product);
    // Sets the folder (tests, tools); nullopt goes back to the platform's.
    static void SetPersistentDataPath(std::optional<std::filesystem::path> folder);
    static int targetFrameRate;
    // Opens a store page through the platform: "market://details?id=" with a package name, or
    // "https://" with a host name and a plain path. Anything else (other schemes, control bytes,
    // a NUL, spaces) is refused and logged with its unsafe bytes escaped.
    static bool OpenURL(const std::string& url);
    // Shares a short text through the platform (its share sheet, or the clipboard); how it went.
    // Without a running world there is nothing to share through.
    static Platform::Shared ShareText(const std::string& text);
    // `text` with control bytes, non-ASCII bytes, backslashes and quotes written as \xNN (for
    // logs).
    static std::string EscapeForLog(std::string_view text);
    // Asks the program to end after this frame.
    static void Quit();
    // Re-reads ProjectSettings.json (tests that swap the resource folder).
    static void ReloadSettings();
};

}  // namespace Engine
