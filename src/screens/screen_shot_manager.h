// ScreenShotManager: a developer's tool for store pictures. While it is in a scene, key C saves
// the whole screen and key S what the main camera alone renders (transparent where its background
// is), as PNG files beside the persistent data folder. A second picture within the same second
// gets a numbered name instead of replacing the first.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "routines/singleton.h"

namespace MyGame {

class ScreenShotManager : public Singleton<ScreenShotManager> {
  public:
    static Engine::Camera* Camera() { return Engine::Camera::main(); }
    // A Routine: at the end of this frame, saves the whole screen.
    Engine::Routine TakeScreenShotRoutine();
    // Saves the main camera's picture now.
    void TakeTransparentScreenShot();
    // A free file path "Screenshot_yyyyMMdd_Hmmss.png" (hour without a leading zero) in the
    // parent of the persistent data folder; "_2", "_3", ... before ".png" when taken already.
    static std::string GetSavePath();
    // The folder that holds `folder`, whether or not it ends in a separator.
    static std::filesystem::path FolderAbove(std::filesystem::path folder);
    // The same for a given local time and folder (tests).
    static std::string GetSavePath(const std::filesystem::path& folder, const std::tm& local);
    // The main camera rendered alone into a w x h picture, as PNG bytes; throws
    // InvalidOperationError without a camera and std::runtime_error when encoding fails.
    static std::vector<std::uint8_t> CaptureTransparentScreenShot();

  protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace MyGame
