// What the game knows about the program it runs in: platform, identifiers from the settings asset
// resources/ProjectSettings.json, the persistent data folder, frame rate, URL opening, quitting.
#pragma once

#include <filesystem>
#include <string>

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
    // Where the preferences and screenshots go (SDL_GetPrefPath, or the folder set for tests).
    static std::filesystem::path persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path folder);
    static int targetFrameRate;
    // Opens http, https and market URLs through the platform; anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    // Asks the program to end after this frame.
    static void Quit();
    // Re-reads ProjectSettings.json (tests that swap the resource folder).
    static void ReloadSettings();
};

}  // namespace Engine
