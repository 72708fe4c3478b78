// The bare SDL2 program of the browser build, for measuring the game against: a window and a
// renderer as the game opens them (high-DPI, WebGL through SDL's opengles2 renderer), one rectangle
// drawn every animation frame, nothing else. Built with the game's toolchain and libraries
// (cmake/web/Web.cmake); its page is bench/web/index.html.
#include <SDL.h>
#include <emscripten.h>

namespace {

struct Bare {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int frames = 0;
};

void Frame(void* arg) {
    auto& b = *static_cast<Bare*>(arg);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(b.renderer, &w, &h);
    SDL_SetRenderDrawColor(b.renderer, 0x14, 0x18, 0x33, 255);
    SDL_RenderClear(b.renderer);
    const SDL_Rect rect{w / 4 + (b.frames % 60), h / 3, w / 2, h / 6};
    SDL_SetRenderDrawColor(b.renderer, 0x3d, 0xdc, 0x84, 255);
    SDL_RenderFillRect(b.renderer, &rect);
    SDL_RenderPresent(b.renderer);
    if (b.frames++ == 0) EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

}  // namespace

int main(int, char**) {
    static Bare bare;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    bare.window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    bare.renderer = SDL_CreateRenderer(bare.window, -1, SDL_RENDERER_ACCELERATED);
    if (!bare.window || !bare.renderer) return 1;
    emscripten_set_main_loop_arg(Frame, &bare, 0, 1);
    return 0;
}
