/*
 * Saves pictures on a key press in two ways that share one naming scheme. The whole-screen picture
 * waits for the end of the frame, while the camera picture is rendered, encoded and written on the
 * spot. Both take their path from GetSavePath, which reserves a name as it returns it, so each
 * call uses one up even if the write then fails.
 */
#include "screens/screen_shot_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"

namespace MyGame {

namespace {
// Paths handed out this run: a picture still being written must not be handed out twice.
std::set<std::string>& Reserved() {
    // Created on first use and kept in memory only; after a restart, files on disk are what mark a
    // name as taken.
    static std::set<std::string> paths;
    return paths;
}
}  // namespace

void ScreenShotManager::OnStart() {
    Singleton<ScreenShotManager>::OnStart();
    Engine::Log::Info(Engine::Application::persistentDataPath().string());
}

void ScreenShotManager::OnLateUpdate() {
    Singleton<ScreenShotManager>::OnLateUpdate();
    if (Engine::Input::GetKeyDown(Engine::KeyCode::C)) StartRoutine(TakeScreenShotRoutine());
    if (Engine::Input::GetKeyDown(Engine::KeyCode::S)) TakeTransparentScreenShot();
}

Engine::Routine ScreenShotManager::TakeScreenShotRoutine() {
    // Waits until the frame has been drawn, so that the capture holds the finished picture with
    // its UI.
    co_await Engine::EndOfFrame();
    Engine::ScreenCapture::CaptureScreenshot(GetSavePath(), 1);
    Engine::Log::Info("Screen Shot Captured");
}

void ScreenShotManager::TakeTransparentScreenShot() {
    try {
        const auto bytes = CaptureTransparentScreenShot();
        // A failed write is turned into an exception so that it is logged in the same place as a
        // missing camera or a failed encoding.
        if (!Engine::ScreenCapture::WriteFile(GetSavePath(), bytes))
            throw std::runtime_error("the picture could not be written");
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    Engine::Log::Info("Screen Shot Captured");
}

std::string ScreenShotManager::GetSavePath() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return GetSavePath(FolderAbove(Engine::Application::persistentDataPath()), local);
}

std::filesystem::path ScreenShotManager::FolderAbove(std::filesystem::path folder) {
    // The platform hands the data folder out with a trailing separator, and the parent of
    // "a/b/" is "a/b" itself: the separator goes first.
    while (!folder.empty() && !folder.has_filename() && folder != folder.root_path())
        folder = folder.parent_path();
    return folder.parent_path();
}

std::string ScreenShotManager::GetSavePath(const std::filesystem::path& folder, const std::tm& t) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions. The hour is not padded:
    // 9:03:07 gives "90307".
    const std::string stem =
        fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    for (int n = 1;; ++n) {
        const std::string name = n == 1 ? stem + ".png" : fmt::format("{}_{}.png", stem, n);
        const std::string path = (folder / name).string();
        // With an error code, exists() reports a failed check as false instead of throwing, so
        // such a path is taken as free.
        std::error_code ec;
        if (Reserved().count(path) || std::filesystem::exists(path, ec)) continue;
        Reserved().insert(path);
        return path;
    }
}

std::vector<std::uint8_t> ScreenShotManager::CaptureTransparentScreenShot() {
    Engine::Camera* camera = Camera();
    if (!camera)
        throw Engine::InvalidOperationError("Transparent screenshot: there is no main camera");
    const int h = camera->PixelHeight();
    // The width follows from the camera's aspect, and the cast drops the fraction: 0.5625 x 1334 =
    // 750.375 gives 750.
    const int w = static_cast<int>(camera->Aspect() * static_cast<float>(h));
    Engine::RenderTexture target(w, h);
    Engine::ScreenCapture::RenderCamera(*camera, target);
    auto png = Engine::ScreenCapture::EncodePNG(target);
    if (png.empty()) throw std::runtime_error("Transparent screenshot: PNG encoding failed");
    return png;
}

}  // namespace MyGame
