#include "engine/platform/game_runner.h"

#include <fmt/format.h>

#include <csignal>

#include "engine/assets/resource_files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/mapped_pages.h"
#include "engine/platform/platform.h"
#include "engine/platform/web/browser_main_loop.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_loader.h"

namespace Engine {

GameRunner::GameRunner(Platform& platform, Options options)
    : platform_(platform), options_(std::move(options)) {
    // A file-size limit (ulimit -f) would end the process at the first write past it; ignored,
    // the write fails with EFBIG and takes the path of any save that could not be made.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!Prefs::IsOpen()) {
        const auto folder = Application::persistentDataPath();
        if (folder.empty())
            Prefs::PlayWithoutSaving(
                "No folder for saves: neither XDG_DATA_HOME nor HOME names one",
                "Not saving: no usable save folder");
        else
            Prefs::SetFolder(folder);
    }
    Prefs::SetThreadedWrites(platform_.CanRunThreads());
    world_ = std::make_unique<World>(&platform_);
    if (options_.releaseLoadPagesAfter > 0)
        sceneLoaded_ = world_->Scenes().sceneLoaded.Connect(
            [this](Scene&) { releaseDue_ = Time::unscaledTime + options_.releaseLoadPagesAfter; });
}

GameRunner::~GameRunner() {
    // Destroyed before the flush, so preferences written during teardown are still saved.
    world_.reset();
    Prefs::Flush();
}

bool GameRunner::Start() {
    // The start-up objects and the project's settings (which a store page asks for at game
    // over) are read with the first scene.
    ResourceFiles::BeginLoad();
    Application::identifier();
    if (options_.beforeFirstScene) options_.beforeFirstScene();
    std::string scene = options_.scene;
    if (scene.empty()) {
        auto names = SceneLoader::BuildSceneNames();
        if (names.empty()) {
            Log::Error("No scene to start: Scenes/BuildSettings.json lists none");
            return false;
        }
        scene = names.front();
    }
    world_->Scenes().LoadSceneNow(scene);
    const Scene* active = world_->Scenes().ActiveScene();
    return active && active->Name() == scene;
}

void GameRunner::Frame() {
    // A run of a set number of frames (a tool, a check of the installed game) ends on its own:
    // a still screen's frames come at least ten a second instead of waiting for input.
    if (options_.maxFrames > 0) world_->WakeAt(Time::unscaledTime + Time::maximumDeltaTime);
    // The objects the first picture does not need come as the second frame begins, not at the
    // end of the first: in a browser a frame shows only once its callback has returned, so work
    // done after its present holds the picture back.
    if (framesRun_ == 1 && options_.afterFirstFrame) {
        ResourceFiles::BeginLoad();
        options_.afterFirstFrame();
    }
    world_->Frame();
    if (framesRun_ < 2) ++framesRun_;
    // Building a scene runs code and reads tables that its frames never touch again (the JSON
    // reader, the decoders, the window's set-up): once it has run for a while, what is still
    // mapped of them goes, and what the frames use comes back on its own.
    if (releaseDue_ >= 0 && Time::unscaledTime >= releaseDue_) {
        releaseDue_ = -1;
        ++pageReleases_;
        const std::size_t bytes = ReleaseMappedFilePages();
        Log::Verbose(fmt::format("Let go of {} KiB of mapped file pages", bytes / 1024));
    }
}

int GameRunner::Run() {
#ifdef __EMSCRIPTEN__
    RunInBrowser(*this);
#endif
    for (long frame = 0; !world_->QuitRequested(); ++frame) {
        if (options_.maxFrames > 0 && frame >= options_.maxFrames) break;
        Frame();
    }
    // The game goes on over bad data where it has a fallback, but a run that logged an error
    // does not report success.
    return Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace Engine
