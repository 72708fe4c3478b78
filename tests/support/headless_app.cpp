/*
 * Runs the engine without a window for one test: the constructor sets up process-wide state
 * (resources, preferences, input) and builds a world on the headless platform, and the methods
 * then advance that world frame by frame. The destructor reports what the engine's own checks
 * found, destroys the world and undoes the process-wide settings in turn. Because that state is
 * shared by the process, two instances alive at once would overwrite each other's preferences and
 * input.
 */
#include "support/headless_app.h"

#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <random>

#include "app/register_all_types.h"
#include "engine/assets/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/prefs/memory_file_system.h"
#include "engine/prefs/prefs.h"
#include "support/register_types.h"

namespace SlidefallTest {

// The process id separates test programs running in parallel, the counter separates calls within
// one program, and the random number guards against a leftover folder when a process id is reused.
std::filesystem::path MakeTempFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               fmt::format("{}-{}-{}-{}", prefix, getpid(), counter++, std::random_device{}());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Called from the destructor, which is noexcept, so a handler that throws ends the program. It is
// a plain function pointer: a lambda assigned to it cannot capture.
void (*HeadlessApp::onFault)(const std::string&) = [](const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
};
bool HeadlessApp::checkRedraw = false;

HeadlessApp::HeadlessApp() : HeadlessApp(Options{}) {}

// platform_ reads options_.screen, not the moved-from parameter; this works because options_ is
// declared before platform_ in the class.
HeadlessApp::HeadlessApp(Options options)
    : options_(std::move(options)), platform_(options_.screen) {
    RegisterAllTypes();
    logs_ = std::make_shared<Engine::CapturingSink>();
    logScope_ = std::make_unique<Engine::ScopedLogSink>(logs_);
    if (!options_.resourceRoot.empty()) {
        Engine::Resources::Clear();
        Engine::Resources::SetRoot(options_.resourceRoot);
        Engine::Application::ReloadSettings();
    }
    prefsFolder_ = options_.prefsFolder;
    // Whatever an earlier run in this process chose (a GameRunner on a platform with threads):
    // a test reads what a frame saved right after that frame.
    Engine::Prefs::SetThreadedWrites(options_.savesInMemory || options_.threadedWrites);
    if (options_.savesInMemory) {
        if (prefsFolder_.empty()) prefsFolder_ = "/slidefall-prefs-in-memory";
        // Must precede Install below, which hands the current file system to the store.
        Engine::Prefs::SetFileSystem(std::make_shared<Engine::MemoryPrefsFileSystem>());
    } else {
        if (prefsFolder_.empty()) {
            prefsFolder_ = MakeTempFolder("slidefall-prefs");
            // Marks the folder for deletion at the end; one given by the caller is left in place.
            ownPrefsFolder_ = true;
        }
        std::filesystem::create_directories(prefsFolder_);
    }
    Engine::Application::SetPersistentDataPath(prefsFolder_);
    Engine::Prefs::Install(std::make_unique<Engine::PrefsStore>(prefsFolder_ / "prefs.json",
                                                                Engine::Prefs::FileSystem()));
    Engine::Input::Reset();
    // Read once here, so changing the flag later affects only instances built afterwards.
    platform_.SetCheckRedraw(checkRedraw);
    world_ = std::make_unique<Engine::World>(&platform_);
    if (options_.startupObjects) CreateStartupObjects();
    if (!options_.scene.empty()) LoadScene(options_.scene);
}

HeadlessApp::~HeadlessApp() {
    // Every test is also a check of the world's bookkeeping, during its frames and at its end.
    for (const auto& e : logs_->Entries())
        if (e.level == Engine::LogLevel::Error && e.message.starts_with("World check: "))
            onFault(e.message);
    for (const std::string& problem : world_->InvariantProblems())
        onFault("World check at the end of the run: " + problem);
    if (platform_.UnmarkedChanges() > 0)
        onFault(fmt::format(
            "Redraw check: the picture changed without a change mark in {} frame(s): a setter of "
            "a drawn value does not call DrawChanges::Mark",
            platform_.UnmarkedChanges()));
    // Goes before Uninstall, so that OnDestroy handlers still find the preferences installed.
    world_.reset();
    Engine::Prefs::Uninstall();
    Engine::Prefs::SetThreadedWrites(false);
    if (options_.savesInMemory) Engine::Prefs::SetFileSystem(nullptr);
    Engine::Input::Reset();
    if (ownPrefsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(prefsFolder_, ec);
    }
    if (!options_.resourceRoot.empty()) {
        // The next test starts from the build's resources again.
        Engine::Resources::Clear();
        Engine::Resources::ResetRoot();
        Engine::Application::ReloadSettings();
    }
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Frame();
}

// A condition that already holds still costs one frame; with maxFrames 0 it is not tested at all.
bool HeadlessApp::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        world_->Frame();
        if (done()) return true;
    }
    return false;
}

void HeadlessApp::RunFor(double seconds) {
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
    // would otherwise cost an eleventh frame for one second. Frame time must be above zero, or the
    // loop does not end.
    const double end = Engine::Time::unscaledTime + seconds - 1e-9;
    while (Engine::Time::unscaledTime < end) world_->Frame();
}

void HeadlessApp::LoadScene(const std::string& name) {
    world_->Scenes().LoadSceneNow(name);
}

std::string HeadlessApp::Problems() const {
    std::string out;
    for (const auto& e : logs_->Entries())
        if (e.level == Engine::LogLevel::Warning || e.level == Engine::LogLevel::Error)
            out += fmt::format("[{}] {}\n", Engine::LogLevelName(e.level), e.message);
    return out;
}

}  // namespace SlidefallTest
