// What the program takes from its settings file and hands to the platform: the names that make the
// preferences folder, and the addresses it agrees to open.
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/game_runner.h"
#include "engine/platform/headless_platform.h"
#include "engine/prefs/prefs.h"
#include "support/headless_app.h"
#include "support/register_types.h"

namespace {

using Engine::Application;
using Engine::LogLevel;
using SlidefallTest::HeadlessApp;

// The data folder a fresh process names (persistentDataPath is taken once a process), with
// XDG_DATA_HOME and HOME as given (nullptr: unset).
std::string DataFolderOfAProcessWith(const char* dataHome, const char* home) {
    // The answer is worked out in a forked child and sent back through a pipe. The child starts
    // with a copy of this process, settings included, and its changes to the environment and to
    // the cached path never reach the tests that run later.
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Unset and empty are different cases in the table below, so a null value removes the
        // variable instead of setting it to an empty string.
        auto set = [](const char* name, const char* value) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        };
        set("XDG_DATA_HOME", dataHome);
        set("HOME", home);
        // A path set earlier in the parent is inherited by the child and would hide the
        // environment. Passing nullopt makes the next call work the folder out from the two
        // variables just set.
        Application::SetPersistentDataPath(std::nullopt);
        const std::string folder = Application::persistentDataPath().string();
        (void)!::write(fds[1], folder.data(), folder.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buffer[4096];
    // The loop ends when read returns 0, which happens once no process holds the write end open.
    // That is why the parent closes its own copy first; otherwise it would wait here for ever. An
    // empty folder name simply leaves the result empty.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return out;
}

TEST(PersistentDataPath, FollowsTheXdgRulesAndNamesNoFolderWhenThereIsNone) {
    HeadlessApp app;  // the settings that name the folder
    // The part of the path that comes from the settings, a company folder with a product folder in
    // it. It is read from the running app, so the table holds whatever names are configured.
    const std::string names = "/" + Application::companyName() + "/" + Application::productName();
    struct Case {
        const char* dataHome;
        const char* home;
        std::string folder;
    };
    // XDG_DATA_HOME counts only when it is an absolute path. With relative/dir and a home of
    // /home/p the result is under /home/p/.local/share, the same as when the variable is unset.
    // HOME must be absolute too, or the result is empty.
    const Case cases[] = {
        {"/data", "/home/p", "/data" + names},
        {"", "/home/p", "/home/p/.local/share" + names},  // empty: ignored, not the root
        {"relative/dir", "/home/p", "/home/p/.local/share" + names},
        {nullptr, "/home/p", "/home/p/.local/share" + names},
        {nullptr, nullptr, ""},  // no folder, never the working one
        {"", "", ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DataFolderOfAProcessWith(c.dataHome, c.home), c.folder);
    }
}

TEST(OpenURL, OnlyStorePagesWithPlainHostsAndPackagesAreOpened) {
    HeadlessApp app;
    struct Case {
        // A std::string and not a char pointer, because one address below holds a NUL byte and has
        // to keep the text after it.
        std::string url;
        bool opened;
    } cases[] = {
        {"market://details?id=com.vantrel.slidefall", true},
        {"https://apps.vantrel.example/app/id6471203958", true},
        {"https://apps.vantrel.example", true},
        {"market://details?id=com.vantrel.slidefall&x=1", false},
        {"market://search?q=anything", false},
        {"market://details?id=slidefall", false},
        {"market:evil", false},
        {"http://apps.vantrel.example/app/id1", false},
        {"https://apps..example/app", false},
        {"https://-bad.example/", false},
        {"https://user@host.example/", false},
        {"https://host.example:8080/", false},
        {"https://host.example/a b", false},
        {"https://host.example/\x1b]0;title\x07", false},
        {"https://host.example/\x7f", false},
        {"https://host.example/" + std::string(1, '\0') + ";rm -rf", false},
        {"https://host.example/\"quoted\"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The count is taken afresh for each address, so the check sees what this one call handed
        // to the platform. A refused address must add nothing there, besides making OpenURL return
        // false.
        const std::size_t before = app.Platform().OpenedURLs().size();
        // The address is escaped in the failure message too, so a failing case does not write raw
        // control bytes to the terminal.
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << Application::EscapeForLog(c.url);
        EXPECT_EQ(app.Platform().OpenedURLs().size(), before + (c.opened ? 1 : 0));
    }
    // Refused addresses reach the log escaped: no terminal control sequence, no cut at a NUL.
    for (const std::string& line : app.Logs().Messages(LogLevel::Error))
        for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line;
    // The escape byte and the bell are written as \x1b and \x07, while printable characters stay
    // as they are.
    EXPECT_TRUE(app.Logs().Contains(
        LogLevel::Error,
        "Refused to open \"https://host.example/\\x1b]0;title\\x07\": only store pages "
        "(market://details?id=... and https://host/...) are opened"));
    // The NUL appears as \x00 and the text behind it is still there, which shows that the address
    // was logged at its full length.
    EXPECT_TRUE(app.Logs().Contains(
        LogLevel::Error,
        "Refused to open \"https://host.example/\\x00;rm -rf\": only store pages "
        "(market://details?id=... and https://host/...) are opened"));
}

// The product and company names become folder names under the user's data home.
TEST(ProjectSettings, NamesThatWouldMoveThePreferencesFolderAreRefused) {
    const auto root = SlidefallTest::MakeTempFolder("slidefall-settings");
    // These names would climb out of the folder, split into several folders, name no folder at
    // all, or carry a backslash or control character.
    for (std::string bad : {"../../.ssh", "a/b", "..", ".", "", "a\\b", "tab\there"}) {
        SCOPED_TRACE(bad);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the app below reads it. Each round overwrites the file of the round
        // before.
        std::ofstream(root / "ProjectSettings.json", std::ios::trunc)
            << nlohmann::json{{"productName", bad}, {"companyName", "Fine Games"}}.dump();
        HeadlessApp::Options o;
        o.resourceRoot = root;
        // A new app for each name, because the settings are taken in while it starts.
        HeadlessApp app(o);
        // Only the refused name gives way to the built-in one. The company name from the same file
        // is still used, so one bad entry does not discard the rest.
        EXPECT_EQ(Application::productName(), "Slidefall");
        EXPECT_EQ(Application::companyName(), "Fine Games");
        const auto errors = app.Logs().Messages(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the message begins with the file and the key at fault.
        EXPECT_EQ(errors[0].rfind("ProjectSettings.json at /productName: ", 0), 0u) << errors[0];
    }
    std::filesystem::remove_all(root);
}

}  // namespace

namespace {

// The game goes on over bad data, but its exit status at quit says whether an error was logged.
TEST(GameRunnerExit, StatusSaysWhetherAnErrorWasLogged) {
    const auto root = SlidefallTest::MakeTempFolder("slidefall-runner");
    const auto prefs = SlidefallTest::MakeTempFolder("slidefall-runner-prefs");
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Good.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(root / "Scenes" / "Bad.json")
        << R"({"objects": [{"name": "A", "components": [{"class": "NoSuchComponent"}]}]})";
    // There is no HeadlessApp in this test, so it does the set-up itself. Types, resource root and
    // preferences folder must all be in place before a runner starts.
    SlidefallTest::RegisterAllTypes();
    Engine::Resources::Clear();
    Engine::Resources::SetRoot(root);
    Application::SetPersistentDataPath(prefs);
    // Bad.json names a component class that is not registered. Start still succeeds and the frames
    // still run; the error shows only in the status that Run returns, 1 instead of 0.
    for (const auto& [scene, status] : {std::pair{"Good", 0}, std::pair{"Bad", 1}}) {
        SCOPED_TRACE(scene);
        // The count outlives a single runner, so an error left over from an earlier test would
        // turn the status of the good scene into 1.
        Engine::Log::ResetErrorCount();
        auto logs = std::make_shared<Engine::CapturingSink>();
        Engine::ScopedLogSink scope(logs);
        Engine::HeadlessPlatform platform;
        Engine::GameRunner::Options options;
        options.scene = scene;
        // With a frame limit Run returns by itself, without anything having to ask the game to
        // quit.
        options.maxFrames = 3;
        {
            // The inner block destroys the runner while the platform it was given still exists,
            // and before the preferences are uninstalled.
            Engine::GameRunner runner(platform, options);
            ASSERT_TRUE(runner.Start());
            EXPECT_EQ(runner.Run(), status);
        }
        Engine::Prefs::Uninstall();
    }
    // The root is put back before the folder is deleted, so later tests neither find assets kept
    // from this scene nor look in a folder that is gone.
    Engine::Resources::Clear();
    Engine::Resources::ResetRoot();
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(prefs);
}

// A scene that has run for the set time lets go of the mapped pages once; each later load does
// again, and a runner without the setting never does.
TEST(GameRunnerPages, ReleasedOnceASceneHasRunForTheSetTime) {
    const auto root = SlidefallTest::MakeTempFolder("slidefall-runner");
    const auto prefs = SlidefallTest::MakeTempFolder("slidefall-runner-prefs");
    std::filesystem::create_directories(root / "Scenes");
    std::ofstream(root / "Scenes" / "Good.json") << R"({"objects": [{"name": "A"}]})";
    SlidefallTest::RegisterAllTypes();
    Engine::Resources::Clear();
    Engine::Resources::SetRoot(root);
    Application::SetPersistentDataPath(prefs);
    // A time of 0 turns the release off. At 60 frames a second 0.5 s falls at frame 30.
    for (const double after : {0.0, 0.5}) {
        SCOPED_TRACE(after);
        Engine::Log::ResetErrorCount();
        Engine::HeadlessPlatform platform;  // 60 frames a second
        Engine::GameRunner::Options options;
        options.scene = "Good";
        options.releaseLoadPagesAfter = after;
        {
            Engine::GameRunner runner(platform, options);
            ASSERT_TRUE(runner.Start());
            // The checks stand on both sides of frame 30: none released after 28 frames, one after
            // 32. The margin keeps the test from depending on the exact frame.
            for (int i = 0; i < 28; ++i) runner.Frame();
            EXPECT_EQ(runner.PageReleases(), 0);
            for (int i = 0; i < 4; ++i) runner.Frame();
            const int once = after > 0 ? 1 : 0;
            EXPECT_EQ(runner.PageReleases(), once);
            // Another 60 frames is twice the set time, so a release that repeated itself would be
            // counted here.
            for (int i = 0; i < 60; ++i) runner.Frame();
            EXPECT_EQ(runner.PageReleases(), once);
            // A load starts the wait again, even for the same scene. After 32 more frames the
            // total is 2 with the setting on and still 0 with it off.
            runner.GetWorld().Scenes().LoadSceneNow("Good");
            for (int i = 0; i < 32; ++i) runner.Frame();
            EXPECT_EQ(runner.PageReleases(), 2 * once);
            EXPECT_EQ(Engine::Log::ErrorCount(), 0);
        }
        Engine::Prefs::Uninstall();
    }
    Engine::Resources::Clear();
    Engine::Resources::ResetRoot();
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(prefs);
}

}  // namespace
