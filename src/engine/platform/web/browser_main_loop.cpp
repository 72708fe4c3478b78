#include "engine/platform/web/browser_main_loop.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include "engine/platform/game_runner.h"

namespace Engine {

namespace {

GameRunner* running = nullptr;
bool backHeld = false;
bool firstFrameDrawn = false;

void PushKey(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushAppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

void Step(void* arg) {
    auto& runner = *static_cast<GameRunner*>(arg);
    if (runner.GetWorld().QuitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    // Back arrives from the page as one press; its release follows a frame later, so the press
    // is seen as a press.
    if (backHeld) {
        backHeld = false;
        PushKey(SDL_KEYUP, SDLK_AC_BACK);
    }
    runner.Frame();
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
    }
}

}  // namespace

void RunInBrowser(GameRunner& runner) {
    running = &runner;
    // 0 frames per second: the browser's own animation frames, at the display's rate.
    emscripten_set_main_loop_arg(Step, &runner, 0, 1);
    __builtin_unreachable();
}

}  // namespace Engine

// Called by the page (dist/web): the tab was hidden (or the page is being left). Animation frames
// stop in a hidden tab, so the game would see its focus go only on its return: one frame runs at
// once, in which the game loses the focus and saves as it does when a phone app goes to the
// background.
extern "C" EMSCRIPTEN_KEEPALIVE void slidefall_page_hidden() {
    Engine::PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    if (Engine::running) Engine::running->Frame();
}

extern "C" EMSCRIPTEN_KEEPALIVE void slidefall_page_shown() {
    Engine::PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
}

// The Back gesture or button, as the Back key of a phone.
extern "C" EMSCRIPTEN_KEEPALIVE void slidefall_back() {
    if (Engine::backHeld) return;
    Engine::backHeld = true;
    Engine::PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
}

#endif  // __EMSCRIPTEN__
