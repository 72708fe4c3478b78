// Waking a sleeping main thread for the game pads: the wake event is queued once however often it
// is posted until the main thread rearms it; the device watcher wakes when a watched device file
// has input (a FIFO stands in for a pad's device file) or the device folder changes (and again
// while a new device settles), wakes a real SDL event wait through the wake event, and says no
// where it cannot watch, so SDL's own polling for pads stays on.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "engine/input/input.h"
#include "engine/platform/sdl/pad_device_watcher.h"
#include "engine/platform/sdl/sdl_game_controllers.h"
#include "engine/platform/sdl/sdl_wake_event.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Engine::PadDeviceWatcher;

// A folder of the test's own, gone with the test.
struct Folder {
    Folder() {
        char name[] = "/tmp/pad_wake_XXXXXX";
        path = mkdtemp(name);
        fs::create_directory(path / "input");
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
};

// Counts the watcher's wakes; a wait for a count gives up after seconds, never on a race.
struct Wakes {
    void operator()() {
        std::lock_guard lock(m);
        ++count;
        changed.notify_all();
    }
    int WaitFor(int atLeast) {
        std::unique_lock lock(m);
        changed.wait_for(lock, 10s, [&] { return count >= atLeast; });
        return count;
    }
    int Now() {
        std::lock_guard lock(m);
        return count;
    }
    std::mutex m;
    std::condition_variable changed;
    int count = 0;
};

// A FIFO as a device file: readable when written to, and left unread as the watcher leaves a
// pad's file to SDL.
struct FakeDevice {
    explicit FakeDevice(const fs::path& p) : path(p) {
        EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
        writer = open(p.c_str(), O_RDWR | O_NONBLOCK);  // read-write: opening waits for no reader
        EXPECT_GE(writer, 0);
    }
    ~FakeDevice() { close(writer); }
    void Report() { ASSERT_EQ(write(writer, "x", 1), 1); }
    fs::path path;
    int writer = -1;
};

class SdlEvents : public testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
};

TEST_F(SdlEvents, TheWakeIsQueuedOnceUntilTheMainThreadRearms) {
    Engine::SdlWakeEvent wake;
    ASSERT_TRUE(wake.Register());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(wake.Is(key));

    std::thread([&] {
        for (int i = 0; i < 100; ++i) wake.Post();
    }).join();
    SDL_Event e{};
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_TRUE(wake.Is(e));
    EXPECT_EQ(SDL_PollEvent(&e), 0) << "a hundred posts, one event";

    wake.Post();  // not rearmed: the frame that took the last one has not read the devices yet
    EXPECT_EQ(SDL_PollEvent(&e), 0);
    wake.Rearm();
    wake.Post();
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_TRUE(wake.Is(e));
}

TEST(PadDeviceWatcher, InputOnAWatchedFileWakesOncePerReportAndNotAfterUnwatch) {
    Folder folder;
    FakeDevice pad(folder.path / "event7");  // made before the start: no folder change
    Wakes wakes;
    PadDeviceWatcher watcher([&] { wakes(); });
    ASSERT_TRUE(watcher.Start(folder.path / "input"));
    ASSERT_TRUE(watcher.Watch(1, pad.path));
    pad.Report();
    EXPECT_EQ(wakes.WaitFor(1), 1);
    // The report stays unread: a watcher that polled by level would wake again and again now.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(wakes.Now(), 1);
    pad.Report();
    EXPECT_EQ(wakes.WaitFor(2), 2);

    watcher.Unwatch(1);
    pad.Report();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(wakes.Now(), 2);
}

TEST(PadDeviceWatcher, AChangeInTheFolderWakesAtOnceAndAgainWhileTheDeviceSettles) {
    Folder folder;
    Wakes wakes;
    PadDeviceWatcher watcher([&] { wakes(); });
    ASSERT_TRUE(watcher.Start(folder.path / "input"));
    const auto start = std::chrono::steady_clock::now();
    std::ofstream(folder.path / "input" / "event3") << "";
    EXPECT_GE(wakes.WaitFor(1), 1);
    const int settle = static_cast<int>(std::size(PadDeviceWatcher::kSettleWakes));
    EXPECT_GE(wakes.WaitFor(1 + settle), 1 + settle);
    EXPECT_GE(std::chrono::steady_clock::now() - start, PadDeviceWatcher::kSettleWakes[settle - 1]);
    // Settled: no more wakes without another change.
    const int settled = wakes.Now();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(wakes.Now(), settled);
}

// A system with no input device yet has no device folder: it is watched from the time it is made.
TEST(PadDeviceWatcher, AFolderMadeLaterIsWatchedFromThen) {
    Folder folder;
    const fs::path later = folder.path / "later";
    Wakes wakes;
    PadDeviceWatcher watcher([&] { wakes(); });
    ASSERT_TRUE(watcher.Start(later.string()));
    fs::create_directory(later);
    const int made = wakes.WaitFor(1);
    EXPECT_GE(made, 1);
    std::ofstream(later / "event0") << "";
    EXPECT_GT(wakes.WaitFor(made + 1), made);
}

TEST_F(SdlEvents, AWatchedDeviceEndsTheMainThreadsEventWait) {
    Folder folder;
    FakeDevice pad(folder.path / "event7");
    Engine::SdlWakeEvent wake;
    ASSERT_TRUE(wake.Register());
    PadDeviceWatcher watcher([&] { wake.Post(); });
    ASSERT_TRUE(watcher.Start(folder.path / "input"));
    ASSERT_TRUE(watcher.Watch(1, pad.path));
    std::thread press([&] {
        std::this_thread::sleep_for(50ms);
        pad.Report();
    });
    SDL_Event e{};
    const auto start = std::chrono::steady_clock::now();
    const int got = SDL_WaitEventTimeout(&e, 20000);
    press.join();
    ASSERT_EQ(got, 1);
    EXPECT_TRUE(wake.Is(e));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(PadDeviceWatcher, SaysNoWhereItCannotWatch) {
    Folder folder;
    FakeDevice pad(folder.path / "event7");
    PadDeviceWatcher notStarted([] {});
    EXPECT_FALSE(notStarted.Start((folder.path / "no such folder" / "input").string()));
    EXPECT_FALSE(notStarted.Running());
    EXPECT_FALSE(notStarted.Watch(1, pad.path));

    PadDeviceWatcher watcher([] {});
    ASSERT_TRUE(watcher.Start(folder.path / "input"));
    EXPECT_FALSE(watcher.Watch(1, (folder.path / "input" / "gone").string()));
    EXPECT_FALSE(watcher.Watch(2, ""));
    watcher.Unwatch(1);  // never watched: nothing to do
}

// SDL looks for pads inside its event wait only where the watcher cannot stand in for it: no
// folder to watch, or a pad whose device file it cannot watch (SDL's virtual pad has none).
TEST_F(SdlEvents, SdlPollsForPadsOnlyWhereTheWatcherCannotStandIn) {
    Folder folder;
    auto polls = [] {
        return SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE) == SDL_TRUE;
    };
    auto frame = [](Engine::SdlGameControllers& pads) {
        pads.Update();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads.HandleEvent(e);
    };
    {
        Engine::SdlGameControllers pads((folder.path / "none" / "input").string());
        ASSERT_TRUE(pads.Open()) << SDL_GetError();
        EXPECT_TRUE(pads.SdlPolls());
        EXPECT_TRUE(polls());
    }
    Engine::SdlGameControllers pads((folder.path / "input").string());
    ASSERT_TRUE(pads.Open()) << SDL_GetError();
    EXPECT_FALSE(pads.SdlPolls());
    EXPECT_FALSE(polls());

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    frame(pads);
    EXPECT_EQ(Engine::Input::PadCount(), 1);
    EXPECT_TRUE(pads.SdlPolls());
    EXPECT_TRUE(polls());

    SDL_JoystickDetachVirtual(device);
    frame(pads);
    EXPECT_EQ(Engine::Input::PadCount(), 0);
    EXPECT_FALSE(pads.SdlPolls());
    EXPECT_FALSE(polls());
}

}  // namespace
