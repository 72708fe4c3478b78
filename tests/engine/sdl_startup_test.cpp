// Opening the window: the renderer chosen is logged once with its reason, and the start-up's
// temporary environment (no Compose table for the input method) is gone afterwards, while a
// player's own setting is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

std::unique_ptr<Engine::SdlPlatform> OpenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine::SdlPlatform::Options o;
    o.hidden = true;
    o.audio = false;
    return std::make_unique<Engine::SdlPlatform>(o);
}

TEST(SdlStartup, TheRendererAndWhyAreLoggedOnceAtInfo) {
    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);
    auto platform = OpenWindow();
    ASSERT_TRUE(platform->Ok()) << platform->Error();
    int lines = 0;
    for (const auto& m : logs->Messages(Engine::LogLevel::Info))
        lines += m.rfind("Renderer: ", 0) == 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(logs->Contains(Engine::LogLevel::Info, "Renderer: software (no display)"));
}

TEST(SdlStartup, TheEnvironmentIsAsItWasOnceTheWindowIsOpen) {
    const char* name = "XCOMPOSEFILE";
    const char* before = std::getenv(name);
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    for (const char* players : {static_cast<const char*>(nullptr), "/home/player/.XCompose"}) {
        if (players)
            setenv(name, players, 1);
        else
            unsetenv(name);
        auto platform = OpenWindow();
        const char* after = std::getenv(name);
        if (players) {
            ASSERT_NE(after, nullptr);
            EXPECT_STREQ(after, players);
        } else {
            EXPECT_EQ(after, nullptr) << after;
        }
    }
    if (saved)
        setenv(name, saved->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace
