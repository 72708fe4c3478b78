// The browser test build's hook (SLIDEFALL_WEB_TEST_HOOK, never in the site players get): the
// page's tests read the game's state reports, and where the game area lies on the canvas, as one
// JSON text.
#if defined(__EMSCRIPTEN__) && defined(SLIDEFALL_WEB_TEST_HOOK)
#include <emscripten.h>

#include <string>

#include "engine/core/state_report.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/scene/world.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* slidefall_test_report() {
    static std::string text;
    nlohmann::json report = Engine::StateReport::Collect();
    if (auto* world = Engine::World::CurrentOrNull())
        if (auto* sdl = dynamic_cast<Engine::SdlPlatform*>(world->GetPlatform())) {
            const auto v = sdl->GetViewport();
            report["viewport"] = {{"x", v.x}, {"y", v.y}, {"w", v.w}, {"h", v.h}};
        }
    text = report.dump();
    return text.c_str();
}
#endif
