// Start-up and the main loop shared by the game, the screenshot tool and the simulator: opens the
// preferences store, makes the world, runs the start-up hook, loads the first scene and runs
// frames.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace Engine {

class Platform;

class GameRunner {
  public:
    struct Options {
        // The scene to start in; "" takes the first of the build settings.
        std::string scene;
        // Runs once after the world exists and before the first scene loads (start-up objects).
        std::function<void()> beforeFirstScene;
        // Runs once after the first frame, as the second begins, for start-up objects that frame
        // does not draw (the first picture comes without them). What they read is a load of its
        // own, which that frame ends.
        std::function<void()> afterFirstFrame;
        // Stops after this many frames (0: until quit).
        long maxFrames = 0;
        // Seconds of real game time after each scene load at which the pages mapped from files
        // that only the start-up and the load needed are let go (0: never). The game sets it;
        // tools that run a few frames have no use for it.
        double releaseLoadPagesAfter = 0;
    };

    // Opens the preferences store in the persistent data folder and makes the world on `platform`.
    GameRunner(Platform& platform, Options options);
    // Flushes the preferences and tears the world down.
    ~GameRunner();

    // Runs the start-up hook and loads the first scene; false when there is no scene to load.
    bool Start();
    // One frame, and the release of the mapped pages when one is due.
    void Frame();
    // Frames until the world asks to quit or maxFrames ran; returns the process exit code: 0, or 1
    // when an error was logged during the run.
    int Run();
    World& GetWorld() { return *world_; }
    // Releases of the mapped pages done so far.
    int PageReleases() const { return pageReleases_; }

  private:
    Platform& platform_;
    Options options_;
    std::unique_ptr<World> world_;
    Subscription sceneLoaded_;
    double releaseDue_ = -1;  // unscaled time of the next release; negative: none
    int pageReleases_ = 0;
    int framesRun_ = 0;  // counted up to 2: the second frame begins with the start-up objects
};

}  // namespace Engine
