// The slidefall program: the game in a portrait window.
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/register_all_types.h"
#include "engine/assets/resource_root.h"
#include "engine/assets/resources.h"
#include "engine/core/live_objects.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/local_test_ads.h"
#include "presets/preset_file_watcher.h"

namespace {
// Exit statuses: 0 a game that ran and ended, 1 a game that could not start (or, from the
// runner, one that logged an error), 2 a wrong command.
constexpr int kCannotStart = 1;
constexpr int kUsageError = 2;

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    const Slidefall::CommandLine cl = Slidefall::ParseCommandLine(argc, argv);
    switch (cl.action) {
        case Slidefall::CommandLine::Action::Help:
            std::fputs(Slidefall::kUsage, stdout);
            return 0;
        case Slidefall::CommandLine::Action::Version:
            std::printf("slidefall %s\n", Engine::Application::version().c_str());
            return 0;
        case Slidefall::CommandLine::Action::Error:
            std::fprintf(stderr, "slidefall: %s\n", cl.error.c_str());
            return kUsageError;
        case Slidefall::CommandLine::Action::Run:
            break;
    }
    // Quiet by default: warnings and errors, and the one line saying what runs.
    auto log = std::make_shared<Engine::StderrSink>(cl.verbose ? Engine::LogLevel::Verbose
                                                               : Engine::LogLevel::Warning);
    Engine::Log::AddSink(log);
    if (!Engine::UseResourceRoot("slidefall")) return kCannotStart;
    if (!cl.scene.empty()) {
        const auto scenes = Engine::SceneLoader::BuildSceneNames();
        if (std::find(scenes.begin(), scenes.end(), cl.scene) == scenes.end()) {
            std::fprintf(stderr, "slidefall: unknown scene '%s'; the scenes are %s\n",
                         cl.scene.c_str(), Joined(scenes).c_str());
            return kUsageError;
        }
    }

    Engine::GameRunner::Options run;
    run.scene = cl.scene;
    run.maxFrames = cl.frames;
    // The splash and the first seconds of a scene are over by then: what they alone used of the
    // code and the libraries is let go.
    run.releaseLoadPagesAfter = 3;
    Engine::SdlPlatform::Options window;
    window.title = Engine::Application::productName();
    window.windowClass = Engine::Application::identifier();
    window.iconFile = (Engine::Resources::Root() / "Sprites/Icon/window_icon.png").string();
    // Below two thirds of the phone-sized window the smallest labels stop being readable.
    window.minimumSize = {360, 640};
    window.requireDisplay = true;
    if (cl.software) window.renderer = Engine::SdlPlatform::RendererChoice::Software;

    Slidefall::RegisterAllTypes();
    // The desktop build serves local test ads, drawn above the game.
    Engine::Ads::Install(std::make_unique<Engine::LocalTestAds>());
    Engine::SdlPlatform platform(window);
    if (!platform.Ok()) {
        if (platform.NoDisplay())
            std::fprintf(stderr, "slidefall: %s\n", platform.Error().c_str());
        else
            Engine::Log::Error(fmt::format("Cannot open the game window: {}", platform.Error()));
        return kCannotStart;
    }
    const std::string running = fmt::format(
        "{} {}, {} renderer ({})", Engine::Application::productName(),
        Engine::Application::version(), platform.RendererName(), platform.RendererReason());
    if (cl.verbose)
        Engine::Log::Info(running);
    else
        log->Announce(running);
    int code;
    {
        // Development builds re-read an edited preset file while the game runs.
        run.beforeFirstScene = [] { Vantrel::Presets::PresetFileWatcher::Install(); };
        // The splash's first picture needs none of the start-up objects (the shared panels).
        run.afterFirstFrame = [] { Slidefall::CreateStartupObjects(); };
        Engine::GameRunner runner(platform, run);
        if (!runner.Start()) return kCannotStart;
        code = runner.Run();
    }
    Engine::Prefs::Uninstall();
    if constexpr (Engine::kDebugChecks) {
        // Loaded resources go first: whatever is alive after them was leaked.
        Engine::Resources::Clear();
        Engine::ReportLiveObjects("at exit");
    }
    return code;
}
