// The real engine on the headless platform, for tests: fixed frame time, scripted pointer and keys,
// captured log lines, recorded sounds and a private preferences folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"
#include "engine/scene/world.h"

namespace SlidefallTest {

class HeadlessApp {
  public:
    struct Options {
        // Preferences folder; empty makes a fresh one (removed at the end unless keepPrefs).
        std::filesystem::path prefsFolder;
        // The preferences and the saved game in memory, written on the writer thread (the
        // benchmarks' bots measure the game, not the disk); prefsFolder is then only a name.
        bool savesInMemory = false;
        // Saves written on the writer thread, as in the game (off: at once, on the frame).
        bool threadedWrites = false;
        // Resource root; empty keeps the build's resources next to the test program.
        std::filesystem::path resourceRoot;
        // A scene to load before the first frame ("" loads nothing).
        std::string scene;
        // Run the start-up list (InitializeOnLoadObjects) like the game does.
        bool startupObjects = false;
        Engine::Vector2Int screen{1080, 1920};
    };

    HeadlessApp();
    explicit HeadlessApp(Options options);
    // Fails the running test when the world's end-of-frame check logged a problem, its lists are
    // unsound now or a picture changed without a change mark; then flushes the preferences and
    // destroys the world (every OnDestroy runs).
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Engine::World& World() { return *world_; }
    Engine::HeadlessPlatform& Platform() { return platform_; }
    Engine::CapturingSink& Logs() { return *logs_; }
    const std::vector<Engine::RecordingAudioBackend::PlayRecord>& Sounds() {
        return platform_.Recorder().Plays();
    }
    std::vector<std::string> SoundClips() { return platform_.Recorder().PlayedClips(); }
    const std::filesystem::path& PrefsFolder() const { return prefsFolder_; }

    // Runs n frames.
    void Step(int frames = 1);
    // Runs frames until `done` holds (tested after each frame); false when maxFrames ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Runs frames for `seconds` of frame time.
    void RunFor(double seconds);
    // Loads a scene now, as the game's first load does.
    void LoadScene(const std::string& name);
    void SetFrameTime(double seconds) { platform_.SetFrameTime(seconds); }

    // Scripted primary pointer in screen pixels (bottom-left origin): each event takes one frame.
    void Down(Engine::Vector2 screen) { platform_.Down(screen); }
    void Move(Engine::Vector2 screen) { platform_.Move(screen); }
    void Up(Engine::Vector2 screen) { platform_.Up(screen); }
    void Key(Engine::KeyCode key) { platform_.Key(key); }
    void Pad(Engine::PadButton button) { platform_.Pad(button); }
    // Errors and warnings logged so far, for failure messages.
    std::string Problems() const;

    // Where the harness reports a fault it finds by itself (the world's checks): the test main
    // makes it a failure of the running test; elsewhere (benchmarks) it goes to stderr.
    static void (*onFault)(const std::string& message);
    // Whether every frame is also checked for a picture that changed without a change mark
    // (the test main turns it on; benchmarks keep their frames plain).
    static bool checkRedraw;

  private:
    Options options_;
    std::filesystem::path prefsFolder_;
    bool ownPrefsFolder_ = false;
    std::shared_ptr<Engine::CapturingSink> logs_;
    std::unique_ptr<Engine::ScopedLogSink> logScope_;
    Engine::HeadlessPlatform platform_;
    std::unique_ptr<Engine::World> world_;
};

// A fresh empty folder under the system's temporary folder.
std::filesystem::path MakeTempFolder(const std::string& prefix);

}  // namespace SlidefallTest
