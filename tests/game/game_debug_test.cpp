// The game's reduced copy of the debug facade (classes outside the library namespace).
#include <gtest/gtest.h>

#include "game/debug/android_debugger.h"
#include "game/debug/editor_debugger.h"
#include "game/debug/u_debug.h"
#include "engine/core/log.h"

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
    ::AndroidDebugger().Debug("Loaded", &board);  // no toast off Android
    ::UDebug::Debug("anything");
}

}  // namespace
