// The slidefall program: the game in a portrait window.
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/register_all_types.h"
#include "engine/assets/resources.h"
#include "engine/core/live_objects.h"
#include "engine/core/log.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/services/local_test_ads.h"
#include "presets/preset_file_watcher.h"

namespace {
void Usage() {
    std::fputs(
        "usage: slidefall [--scene NAME] [--frames N] [--software]\n"
        "  --scene NAME  start in this scene instead of the first of the build settings\n"
        "  --frames N    quit after N frames (smoke tests)\n"
        "  --software    use the software renderer\n",
        stderr);
}
}  // namespace

int main(int argc, char** argv) {
    Engine::Log::AddSink(std::make_shared<Engine::StderrSink>(Engine::LogLevel::Info));
    Engine::GameRunner::Options run;
    Engine::SdlPlatform::Options window;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) {
            run.scene = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            run.maxFrames = std::strtol(argv[++i], &end, 10);
            if (!end || *end || run.maxFrames <= 0) {
                Usage();
                return 2;
            }
        } else if (a == "--software") {
            window.renderer = Engine::SdlPlatform::RendererChoice::Software;
        } else {
            Usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    Slidefall::RegisterAllTypes();
    // The desktop build serves local test ads, drawn above the game.
    Engine::Ads::Install(std::make_unique<Engine::LocalTestAds>());
    Engine::SdlPlatform platform(window);
    if (!platform.Ok()) {
        Engine::Log::Error(fmt::format("Cannot open the game window: {}", platform.Error()));
        return 1;
    }
    int code;
    {
        run.beforeFirstScene = [] {
            // Development builds re-read an edited preset file while the game runs.
            Vantrel::Presets::PresetFileWatcher::Install();
            Slidefall::CreateStartupObjects();
        };
        Engine::GameRunner runner(platform, run);
        if (!runner.Start()) return 1;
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
