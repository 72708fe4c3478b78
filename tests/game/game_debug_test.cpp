// The game's reduced copy of the debug facade (classes outside the library namespace).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/debug/android_debugger.h"
#include "game/debug/editor_debugger.h"
#include "game/debug/u_debug.h"

namespace {

TEST(GameDebugCopy, FixedPlatformTableAndPlainLines) {
    for (auto [platform, has] : std::initializer_list<std::pair<Engine::RuntimePlatform, bool>>{
             {Engine::RuntimePlatform::Android, true},
             {Engine::RuntimePlatform::WindowsEditor, true},
             {Engine::RuntimePlatform::LinuxEditor, true},
             {Engine::RuntimePlatform::OSXEditor, true},
             {Engine::RuntimePlatform::LinuxPlayer, false}})
        EXPECT_EQ(::UDebug::HasOutput(platform), has) << static_cast<int>(platform);

    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);
    Engine::Object board;
    board.SetName("Board");
    ::EditorDebugger().Debug("as is", &board);
    EXPECT_EQ(logs->Messages(Engine::LogLevel::Info), std::vector<std::string>{"as is"});
    EXPECT_EQ(::AndroidDebugger::ToastText("Loaded", &board), "Loaded - Board");
    EXPECT_EQ(::AndroidDebugger::ToastText("Loaded", nullptr), "Loaded");
    logs->Clear();

    // Off Android the toast output shows nothing and logs nothing; on this desktop player the
    // facade has no output at all, so nothing reaches the log either.
    ::AndroidDebugger().Debug("Loaded", &board);
    ASSERT_EQ(Engine::Application::platform(), Engine::RuntimePlatform::LinuxPlayer);
    ::UDebug::Debug("anything", &board);
    EXPECT_TRUE(logs->Messages(Engine::LogLevel::Info).empty());
    EXPECT_TRUE(logs->Messages(Engine::LogLevel::Warning).empty());
    EXPECT_TRUE(logs->Messages(Engine::LogLevel::Error).empty());
}

}  // namespace
