#include "engine/render/screen_capture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_executor.h"
#include "engine/render/frame_builder.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"

namespace Engine {

void ScreenCapture::RenderList(const DrawList& list, RenderTexture& target) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        target.MutablePixels().data(), target.Width(), target.Height(), 32, target.Width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(fmt::format("Cannot make a capture surface: {}", SDL_GetError()));
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(fmt::format("Cannot make a capture renderer: {}", SDL_GetError()));
        SDL_FreeSurface(surface);
        return;
    }
    RendererHandle h = RendererHandle::Register(r);
    DrawExecutor::Execute(list, h);
    SDL_RenderFlush(r);
    RendererHandle::Retire(h);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

RenderTexture ScreenCapture::CaptureScreen(Vector2Int size) {
    RenderTexture target(size.x, size.y);
    if (World* w = World::CurrentOrNull()) {
        DrawList list;
        FrameBuilder::Build(*w, {target.Width(), target.Height()}, {}, list);
        RenderList(list, target);
    }
    return target;
}

void ScreenCapture::RenderCamera(Camera& camera, RenderTexture& target) {
    World* w = World::CurrentOrNull();
    if (!w) return;
    DrawList list;
    FrameBuilder::Options o;
    o.camera = &camera;
    o.ui = false;
    o.opaque = false;
    FrameBuilder::Build(*w, {target.Width(), target.Height()}, o, list);
    RenderList(list, target);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    superSize = std::max(1, superSize);
    const Vector2Int screen = Screen::Size();
    RenderTexture image = CaptureScreen({screen.x * superSize, screen.y * superSize});
    std::vector<std::uint8_t> png = EncodePNG(image);
    if (png.empty()) {
        Log::Error(fmt::format("Cannot encode the screenshot: {}", IMG_GetError()));
        return false;
    }
    return WriteFile(path, png);
}

namespace {

size_t SDLCALL SinkWrite(SDL_RWops* ctx, const void* p, size_t size, size_t num) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1);
    const auto* b = static_cast<const std::uint8_t*>(p);
    out->insert(out->end(), b, b + size * num);
    return num;
}
size_t SDLCALL SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
Sint64 SDLCALL SinkSize(SDL_RWops* ctx) {
    return static_cast<Sint64>(
        static_cast<std::vector<std::uint8_t>*>(ctx->hidden.unknown.data1)->size());
}
Sint64 SDLCALL SinkSeek(SDL_RWops* ctx, Sint64, int whence) {
    // The encoder only appends; report the end so a "where am I" query answers truthfully.
    return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? SinkSize(ctx) : -1;
}
int SDLCALL SinkClose(SDL_RWops* ctx) {
    SDL_FreeRW(ctx);
    return 0;
}

}  // namespace

std::vector<std::uint8_t> ScreenCapture::EncodePNG(int width, int height,
                                                   const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return out;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return out;
    SDL_RWops* rw = SDL_AllocRW();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->write = SinkWrite;
    rw->read = SinkRead;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->close = SinkClose;
    const int rc = IMG_SavePNG_RW(s, rw, 1);
    SDL_FreeSurface(s);
    if (rc != 0) out.clear();
    return out;
}

std::vector<std::uint8_t> ScreenCapture::EncodePNG(const RenderTexture& image) {
    return EncodePNG(image.Width(), image.Height(), image.Pixels());
}

bool ScreenCapture::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    if (!f) {
        Log::Error(fmt::format("Cannot write {}", path));
        return false;
    }
    return true;
}

}  // namespace Engine
