// The developer's screenshot keys in the running game: C (the screen) and S (the camera alone)
// write new pictures into the folder that holds the data folder, never over an earlier one.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "screens/screen_shot_manager.h"
#include "startup/initialize_on_load_objects.h"
#include "support/headless_app.h"

using MyGame::ScreenShotManager;
using Vantrel::Essentials::Infos::InitializeOnLoadObjects;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a missing picture shows up as a failed comparison instead of an exception.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at one level only: pictures in a subfolder are not found, which is why the test below asks
// about the data folder separately from its parent.
std::set<fs::path> Pictures(const fs::path& folder) {
    std::set<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".png") out.insert(e.path());
    return out;
}

// The two spellings differ for std::filesystem: parent_path() of a path ending in a separator only
// drops the separator and would give the data folder itself.
TEST(ScreenshotKeys, FolderAboveTheDataFolderWithOrWithoutItsSeparator) {
    for (const char* data :
         {"/home/p/.local/share/Vantrel/Slidefall/", "/home/p/.local/share/Vantrel/Slidefall"}) {
        SCOPED_TRACE(data);
        EXPECT_EQ(ScreenShotManager::FolderAbove(data), fs::path("/home/p/.local/share/Vantrel"));
    }
}

TEST(ScreenshotKeys, CAndSInOneFrameWriteTwoNewPicturesBesideThePreferences) {
    SlidefallTest::HeadlessApp::Options o;
    o.scene = "Main";
    o.startupObjects = true;
    o.screen = {270, 480};
    SlidefallTest::HeadlessApp app(o);
    const fs::path base = SlidefallTest::MakeTempFolder("slidefall-shots");
    const fs::path data = base / "Vantrel" / "Slidefall";
    fs::create_directories(data);
    // As the platform gives it: with the trailing separator.
    Engine::Application::SetPersistentDataPath(data.string() + "/");
    // The start-up list may already have placed the tool, depending on the build. It is added by
    // hand only when the list leaves it out, so that exactly one is there to answer the keys.
    if (!InitializeOnLoadObjects::CreatesDevelopmentObjects())
        app.World().CreateObject("Shots")->AddComponent<ScreenShotManager>();
    app.Step(2);
    ASSERT_EQ(app.World().FindObjectsOfType<ScreenShotManager>().size(), 1u)
        << "the start-up list brings the tool in development builds";

    // Earlier pictures under the names of this second and the next few.
    const fs::path pictures = base / "Vantrel";
    const std::time_t now = std::time(nullptr);
    // The clock may tick between this loop and the capture, so the names from one second back to
    // three ahead are all taken. The hour has no leading zero, as in the tool's own names:
    // 09:30:05 ends in _93005.
    for (int s = -1; s <= 3; ++s) {
        const std::time_t at = now + s;
        std::tm t{};
        localtime_r(&at, &t);
        std::ofstream(pictures / fmt::format("Screenshot_{:04}{:02}{:02}_{}{:02}{:02}.png",
                                             t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                                             t.tm_min, t.tm_sec))
            << "old";
    }
    const std::set<fs::path> before = Pictures(pictures);

    // No step comes between the two keys, so both shots compete for a name within the same second.
    app.Key(Engine::KeyCode::C);
    app.Key(Engine::KeyCode::S);
    app.Step(3);

    std::set<fs::path> made;
    for (const auto& p : Pictures(pictures))
        if (!before.count(p)) made.insert(p);
    ASSERT_EQ(made.size(), 2u) << app.Problems();
    for (const auto& p : made) {
        // The first four bytes of the PNG signature tell a real picture from an empty or half-made
        // file.
        EXPECT_EQ(Read(p).substr(0, 4), "\x89PNG") << p;
        EXPECT_EQ(p.filename().string().rfind("Screenshot_", 0), 0u) << p;
    }
    for (const auto& p : before) EXPECT_EQ(Read(p), "old") << p << " was written over";
    EXPECT_TRUE(Pictures(data).empty()) << "nothing inside the data folder itself";
    EXPECT_EQ(app.Logs().Count(Engine::LogLevel::Info, "Screen Shot Captured"), 2);
    EXPECT_EQ(app.Problems(), "");
    std::error_code ec;
    fs::remove_all(base, ec);
}

}  // namespace
