/*
 * Draws a frame into plain memory and turns it into a PNG. FrameBuilder makes the DrawList from
 * the current world, RenderList plays it on a temporary software renderer that writes into the
 * RenderTexture's own bytes, and EncodePNG and WriteFile carry those bytes to disk. CaptureScreen
 * and RenderCamera differ in the options they build with, and CaptureScreenshot runs the whole
 * chain.
 */
#include "engine/render/screen_capture.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/draw_executor.h"
#include "engine/render/frame_builder.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace Engine {

void ScreenCapture::RenderList(const DrawList& list, RenderTexture& target) {
    // The surface borrows the target's bytes without copying or owning them, so the vector must
    // not be resized until the surface is freed. A row is width * 4 bytes: 400 for a target 100
    // pixels wide.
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
    const Texture::PixelsOnDemand pixels;
    DrawExecutor::Execute(list, h);
    // SDL may queue draw commands, so they are carried out here, while the handle, the renderer
    // and the surface still exist. The teardown then runs in reverse order of creation, as the
    // renderer draws into the surface.
    SDL_RenderFlush(r);
    RendererHandle::Retire(h);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}

RenderTexture ScreenCapture::CaptureScreen(Vector2Int size) {
    RenderTexture target(size.x, size.y);
    if (World* w = World::CurrentOrNull()) {
        DrawList list;
        // Takes the size from the target, which is clamped to at least 1 x 1, so the list matches
        // the pixels even when `size` is 0 x 0. Without a world the target stays transparent.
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
    // Keeps the camera's own background alpha, which the default would replace with 1.
    o.opaque = false;
    // Drawn between two frames: what the screen's next frame draws stays as it was.
    o.newFrame = false;
    FrameBuilder::Build(*w, {target.Width(), target.Height()}, o, list);
    RenderList(list, target);
}

bool ScreenCapture::CaptureScreenshot(const std::string& path, int superSize) {
    // Zero and negative factors count as 1. With a factor of 2, an 800 x 600 screen is drawn at
    // 1600 x 1200, not scaled up afterwards.
    superSize = std::max(1, superSize);
    const Vector2Int screen = Screen::Size();
    RenderTexture image = CaptureScreen({screen.x * superSize, screen.y * superSize});
    std::string error;
    std::vector<std::uint8_t> png =
        PngCodec::Encode(image.Width(), image.Height(), image.Pixels().data(), error);
    if (png.empty()) {
        Log::Error(fmt::format("Cannot encode the screenshot: {}", error));
        return false;
    }
    return WriteFile(path, png);
}

std::vector<std::uint8_t> ScreenCapture::EncodePNG(int width, int height,
                                                   const std::vector<std::uint8_t>& rgba) {
    // The encoder gets a bare pointer and reads width * height * 4 bytes from it, so the length is
    // checked here: 2 x 2 pixels need exactly 16. The cast makes the whole product a size_t.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return {};
    std::string error;
    return PngCodec::Encode(width, height, rgba.data(), error);
}

std::vector<std::uint8_t> ScreenCapture::EncodePNG(const RenderTexture& image) {
    return EncodePNG(image.Width(), image.Height(), image.Pixels());
}

bool ScreenCapture::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    // A failed open skips the write and is reported here too.
    if (!f) {
        Log::Error(fmt::format("Cannot write {}", path));
        return false;
    }
    return true;
}

}  // namespace Engine
