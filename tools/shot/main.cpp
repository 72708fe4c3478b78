// slidefall-shot --scene NAME --frames N --out FILE.png [--size WxH]: the real game, offscreen and
// with a fixed 1/60 s frame, run for N frames; the screen is then written as a PNG. For looking at
// what a player sees on a machine without a display.
#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/content_preload.h"
#include "app/register_all_types.h"
#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/daily_date.h"
#include "engine/assets/resource_root.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/screen_capture.h"
#include "engine/services/local_test_ads.h"
#include "game/board_game_controller.h"
#include "game/board_script.h"
#include "game/daily_game.h"
#include "scripted_keys.h"
#include "ui_essentials/show_hidable.h"

namespace {

// Prints the help text and hands `code` back, so a caller can print and leave in one statement, as
// in `return Usage(2)`. Help that was asked for (code 0) goes to stdout; after a bad command line
// it goes to stderr.
int Usage(int code) {
    std::fputs(
        "usage: slidefall-shot --scene NAME --frames N --out FILE.png [--size WxH]\n"
        "  --scene NAME   the scene to start in (\"\" or absent: the first of the build settings)\n"
        "  --frames N     frames to run before the picture (at 1/60 s each)\n"
        "  --out FILE     where the PNG goes\n"
        "  --size WxH     screen size in pixels (default 540x960)\n"
        "  --test-ads     serve the desktop build's test ads (ready at once)\n"
        "  --fill-at F    fill the board at frame F, as a lost game does\n"
        "  --seed S       random seed (default 1), so the same command draws the same picture\n"
        "  --daily DATE   play the daily game of DATE (YYYY-MM-DD), taking DATE as today\n"
        "  --data DIR     preferences folder (default: a fresh temporary one, removed after)\n"
        "  --show NAME@F  at frame F, show the screen or card whose object is called NAME\n"
        "                 (repeatable: a card over another)\n"
        "  --resources DIR  the game's data (default: the folder beside the program, the\n"
        "                 installed one, or SLIDEFALL_DATA)\n"
        "  --board FILE   a text board to start from (no opening row), as the simulator reads\n"
        "  --key NAME@F   press a key at frame F (up, down, left, right, enter, escape, p);\n"
        "                 may be given many times\n"
        "  --version      print the version and exit\n"
        "The exit status is 1 when any error was logged, also when the picture was written.\n",
        code == 0 ? stdout : stderr);
    return code;
}

// Splits NAME@F at the first '@', which is enough because no key name contains one. "enter@30"
// gives Return and frame 30. An unknown name, a missing '@', trailing characters as in "up@3x",
// and an empty or zero frame all return false; `key` may already be set by then, so use the
// outputs only on true.
bool ParseKey(const std::string& text, Engine::KeyCode& key, long& frame) {
    static const std::map<std::string, Engine::KeyCode> kNames = {
        {"up", Engine::KeyCode::Up},         {"down", Engine::KeyCode::Down},
        {"left", Engine::KeyCode::Left},     {"right", Engine::KeyCode::Right},
        {"enter", Engine::KeyCode::Return},  {"space", Engine::KeyCode::Space},
        {"escape", Engine::KeyCode::Escape}, {"p", Engine::KeyCode::P}};
    const auto at = text.find('@');
    if (at == std::string::npos) return false;
    const auto it = kNames.find(text.substr(0, at));
    if (it == kNames.end()) return false;
    key = it->second;
    char* end = nullptr;
    const std::string f = text.substr(at + 1);
    frame = std::strtol(f.c_str(), &end, 10);
    return end && *end == '\0' && frame > 0;
}

// Accepts a whole decimal number from 1 to 999999. strtol stops at the first character it cannot
// use, so "12x" leaves `end` on the 'x' and fails, while an empty text reads as 0 and fails the
// range check. `out` is overwritten even on failure. The upper bound also lets callers narrow the
// value to int or uint32 without loss.
bool ParsePositive(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && *end == '\0' && out > 0 && out < 1000000;
}

// Shows the screen or card (active or not) whose scene object has this name.
void ShowScreen(Engine::World& world, const std::string& name) {
    // The `true` brings in inactive objects too, since a card waiting to be shown is usually
    // inactive. The first object with the name wins, and one already showing is left as it is.
    for (auto* screen : world.FindObjectsOfType<Vantrel::Essentials::UI::ShowHidable>(true)) {
        if (screen->Owner().Name() != name) continue;
        if (!screen->Showing()) screen->Show(true, nullptr);
        return;
    }
    // An unknown name does not stop the run: the message goes straight to stderr and the frames
    // carry on.
    std::fprintf(stderr, "slidefall-shot: no screen called %s\n", name.c_str());
}

// What the command line asks for.
struct ShotOptions {
    Engine::GameRunner::Options run;
    std::string out;
    // Frames and the output file have no usable default, so ParseArgs insists on both. `fillAt`
    // counts frames from 1, so 0 means the board is never filled.
    long frames = 0, w = 540, h = 960, fillAt = 0;
    bool testAds = false, resourcesGiven = false;
    long seed = 1;
    // Empty means a temporary folder, which SetUpData then names and creates.
    std::filesystem::path dataFolder;
    std::string boardFile;
    // Keys are held as (frame, key), but `shows` as (name, frame).
    std::vector<std::pair<long, Engine::KeyCode>> keys;
    std::vector<std::pair<std::string, long>> shows;
};

// Reads the command line into `o` (--daily and --resources take effect at once); an exit status
// when the program is to stop here (usage, --version).
std::optional<int> ParseArgs(int argc, char** argv, ShotOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch below and ends in the
        // usage text.
        const bool hasValue = i + 1 < argc;
        if (a == "--scene" && hasValue) {
            o.run.scene = argv[++i];
        } else if (a == "--frames" && hasValue) {
            if (!ParsePositive(argv[++i], o.frames)) return Usage(2);
        } else if (a == "--test-ads") {
            o.testAds = true;
        } else if (a == "--fill-at" && hasValue) {
            if (!ParsePositive(argv[++i], o.fillAt)) return Usage(2);
        } else if (a == "--seed" && hasValue) {
            if (!ParsePositive(argv[++i], o.seed)) return Usage(2);
        } else if (a == "--daily" && hasValue) {
            const auto date = DailyDate::Parse(argv[++i]);
            if (!date) return Usage(2);
            // The date is copied into the function, which outlives this branch. Today is replaced
            // before Begin, so the daily game starts with DATE already counting as the current
            // day.
            DailyGame::Today = [day = *date] { return day; };
            DailyGame::Begin(*date);
        } else if (a == "--data" && hasValue) {
            o.dataFolder = argv[++i];
        } else if (a == "--board" && hasValue) {
            o.boardFile = argv[++i];
        } else if (a == "--key" && hasValue) {
            Engine::KeyCode key{};
            long frame = 0;
            if (!ParseKey(argv[++i], key, frame)) return Usage(2);
            o.keys.emplace_back(frame, key);
        } else if (a == "--show" && hasValue) {
            const std::string v = argv[++i];
            // The last '@' separates the frame, so an object name may contain one itself: "A@B@30"
            // is the object "A@B" at frame 30. An '@' in first place would leave an empty name and
            // is refused.
            const auto at = v.rfind('@');
            long frame = 0;
            if (at == std::string::npos || at == 0 || !ParsePositive(v.c_str() + at + 1, frame))
                return Usage(2);
            o.shows.emplace_back(v.substr(0, at), frame);
        } else if (a == "--resources" && hasValue) {
            Engine::Resources::SetRoot(argv[++i]);
            o.resourcesGiven = true;
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--size" && hasValue) {
            const std::string v = argv[++i];
            // "540x960" splits at the 'x' into width 540 and height 960. Each side must be 1 to
            // 8192.
            const auto x = v.find('x');
            if (x == std::string::npos || !ParsePositive(v.substr(0, x).c_str(), o.w) ||
                !ParsePositive(v.substr(x + 1).c_str(), o.h) || o.w > 8192 || o.h > 8192)
                return Usage(2);
        } else if (a == "--version") {
            std::printf("slidefall-shot %s\n", Engine::Application::version().c_str());
            return 0;
        } else {
            return Usage(a == "--help" || a == "-h" ? 0 : 2);
        }
    }
    if (o.out.empty() || o.frames <= 0) return Usage(2);
    return std::nullopt;
}

// A picture shows a fresh install: its own preferences, never the player's, and a fixed seed.
// Returns whether the folder is the program's own (removed at the end).
bool SetUpData(ShotOptions& o) {
    // This has to be read before the folder is filled in below, because afterwards a temporary
    // folder looks the same as one given with --data. Only the temporary one may be deleted at the
    // end.
    const bool ownData = o.dataFolder.empty();
    if (ownData) {
        // The process id keeps runs that go on at the same time in separate folders. Ids are
        // reused, so anything an earlier run left under the same name is cleared first.
        o.dataFolder = std::filesystem::temp_directory_path() /
                       fmt::format("slidefall-shot-{}", static_cast<long>(getpid()));
        std::filesystem::remove_all(o.dataFolder);
    }
    std::filesystem::create_directories(o.dataFolder);
    Engine::Application::SetPersistentDataPath(o.dataFolder);
    Engine::Random::InitState(static_cast<std::uint32_t>(o.seed));
    if (o.testAds) {
        Engine::LocalTestAds::Timing ready;
        // With no load delay an ad is ready at once, so a picture after a few frames does not
        // depend on waiting for one.
        ready.loadDelay = 0;
        Engine::Ads::Install(std::make_unique<Engine::LocalTestAds>(ready));
    }
    return ownData;
}

// Lays the text board out on the scene's board in place of its opening row.
bool PlaceBoard(Engine::World& world, const std::string& boardText) {
    auto* logic = world.FindObjectOfType<BoardLogicController>();
    if (!logic) {
        std::fprintf(stderr, "slidefall-shot: the scene has no board for --board\n");
        return false;
    }
    try {
        // This is switched off after the scene has loaded but before the first frame runs, so that
        // the opening row does not join the board laid out here.
        logic->runStartRoutine = false;
        Board* board = logic->GetBoard();
        // Check runs first, as an argument of Place, with the size of the scene's own board. If it
        // throws, nothing has been placed, and the message is printed below.
        BoardScript::Place(*logic, BoardScript::Check(boardText, board->Columns(), board->Rows()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "slidefall-shot: %s\n", e.what());
        return false;
    }
    return true;
}

// The frames, with the board filled and the screens shown at the frames asked for.
void RunFrames(Engine::GameRunner& runner, const ShotOptions& o) {
    // `f` counts from 0 while the command line counts from 1, hence `f + 1` below. With --show
    // NAME@10 the screen is shown just before the tenth Frame() call, so that frame already
    // includes it. A frame number beyond --frames is never reached, and a quit request from the
    // game ends the loop early.
    for (long f = 0; f < o.frames && !runner.GetWorld().QuitRequested(); ++f) {
        if (f + 1 == o.fillAt)
            if (auto* game = runner.GetWorld().FindObjectOfType<BoardGameController>())
                game->SetIsFilled(true);
        for (const auto& [name, frame] : o.shows)
            if (f + 1 == frame) ShowScreen(runner.GetWorld(), name);
        runner.Frame();
    }
}

// Captures the screen as the last frame left it. An empty encoding counts as a failure, just like
// a file that cannot be written.
bool WritePicture(Engine::SdlPlatform& platform, Engine::World& world, const ShotOptions& o) {
    const Engine::RenderTexture image = platform.Capture(world);
    const auto png = Engine::ScreenCapture::EncodePNG(image);
    if (png.empty() || !Engine::ScreenCapture::WriteFile(o.out, png)) {
        std::fprintf(stderr, "slidefall-shot: cannot write %s\n", o.out.c_str());
        return false;
    }
    std::printf("%s: %dx%d after %ld frames\n", o.out.c_str(), image.Width(), image.Height(),
                o.frames);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::AddSink(std::make_shared<Engine::StderrSink>(Engine::LogLevel::Warning));
    ShotOptions o;
    // Arguments are read before any platform is set up, so --help, --version and a usage error
    // need neither SDL nor the game's data.
    if (const std::optional<int> code = ParseArgs(argc, argv, o)) return *code;

    // The final 0 keeps a value already in the environment, so a caller can still choose another
    // driver. Both must be set before SdlPlatform is constructed below.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!o.resourcesGiven && !Engine::UseResourceRoot("slidefall-shot")) return 1;
    Slidefall::RegisterAllTypes();
    const bool ownData = SetUpData(o);
    Engine::SdlPlatform::Options window;
    window.logicalSize = {static_cast<int>(o.w), static_cast<int>(o.h)};
    window.hidden = true;
    window.renderer = Engine::SdlPlatform::RendererChoice::Software;
    window.targetFps = 0;
    // Every frame advances the game by the same step however long it takes to draw: 90 frames are
    // 1.5 s of game time on any machine. Together with the fixed seed this makes a picture
    // repeatable.
    window.fixedFrameTime = 1.0 / 60.0;
    Engine::SdlPlatform platform(window);
    if (!platform.Ok()) {
        std::fprintf(stderr, "slidefall-shot: %s\n", platform.Error().c_str());
        return 1;
    }
    std::string boardText;
    if (!o.boardFile.empty()) {
        std::ifstream in(o.boardFile);
        if (!in) {
            std::fprintf(stderr, "slidefall-shot: cannot read %s\n", o.boardFile.c_str());
            return 1;
        }
        boardText.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The runner is given this wrapper instead of the platform itself, which is how the scripted
    // presses reach the game. The wrapper and the platform are declared outside the block below,
    // so both outlive the runner.
    ScriptedKeys scripted(platform);
    for (const auto& [frame, key] : o.keys) scripted.At(frame, key);
    int code = 0;
    {
        // The hook must be in the options before the runner is constructed from them.
        o.run.beforeFirstScene = [] { Slidefall::CreateStartupObjects(); };
        // The runner lives only inside this block, so the game is torn down before the preferences
        // are uninstalled and their folder is deleted.
        Engine::GameRunner runner(scripted, o.run);
        if (!runner.Start()) {
            std::fprintf(stderr, "slidefall-shot: the scene \"%s\" did not load\n",
                         o.run.scene.c_str());
            return 1;
        }
        Slidefall::LoadContentUpFront();
        if (!boardText.empty() && !PlaceBoard(runner.GetWorld(), boardText)) return 1;
        RunFrames(runner, o);
        // A failed picture only sets the exit status, so the cleanup below still runs.
        if (!WritePicture(platform, runner.GetWorld(), o)) code = 1;
    }
    Engine::Prefs::Uninstall();
    if (ownData) {
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not change the result.
        std::error_code ec;
        std::filesystem::remove_all(o.dataFolder, ec);
    }
    // Logged errors turn a run that otherwise succeeded into status 1, though the PNG stays on
    // disk. This lets a script notice a broken scene without looking at the picture.
    if (code == 0 && Engine::Log::ErrorCount() > 0) {
        std::fprintf(stderr, "slidefall-shot: %ld errors were logged\n", Engine::Log::ErrorCount());
        code = 1;
    }
    return code;
}
