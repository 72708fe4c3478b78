#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

namespace Engine {

namespace {
std::unordered_set<std::uint64_t>& LiveSerials() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}
std::uint64_t nextSerial = 1;
std::uint64_t nextTextureSerial = 1;
}  // namespace

RendererHandle RendererHandle::Register(SDL_Renderer* r) {
    RendererHandle h{r, nextSerial++};
    SDL_RendererInfo info;
    h.software =
        r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    LiveSerials().insert(h.serial);
    return h;
}

void RendererHandle::Retire(const RendererHandle& h) {
    LiveSerials().erase(h.serial);
}

bool RendererHandle::IsLive(std::uint64_t serial) {
    return LiveSerials().count(serial) != 0;
}

Texture::Texture(SDL_Surface* surface) : serial_(nextTextureSerial++) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Texture::~Texture() {
    for (const Uploaded& u : uploaded_)
        if (RendererHandle::IsLive(u.serial)) SDL_DestroyTexture(u.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Texture* Texture::Find(std::uint64_t serial, int w, int h, std::uint32_t tint) const {
    for (const Uploaded& u : uploaded_)
        if (u.serial == serial && u.w == w && u.h == h && u.tint == tint) return u.texture;
    return nullptr;
}

SDL_Texture* Texture::Upload(const RendererHandle& r, SDL_Surface* s, int w, int h,
                             std::uint32_t tint) {
    std::erase_if(uploaded_, [](const Uploaded& u) { return !RendererHandle::IsLive(u.serial); });
    SDL_Texture* t = SDL_CreateTextureFromSurface(r.renderer, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    uploaded_.push_back({r.serial, t, w, h, tint});
    return t;
}

SDL_Texture* Texture::For(const RendererHandle& h) {
    if (!surface_ || !h.renderer) return nullptr;
    if (SDL_Texture* t = Find(h.serial, 0, 0)) return t;
    return Upload(h, surface_, 0, 0, 0xFFFFFF);
}

SDL_Texture* Texture::ForSize(const RendererHandle& r, int w, int h, std::uint32_t tint) {
    if (!surface_ || !r.renderer || w <= 0 || h <= 0) return nullptr;
    if (SDL_Texture* t = Find(r.serial, w, h, tint)) return t;
    int prepared = 0;
    for (const Uploaded& u : uploaded_) prepared += u.serial == r.serial && u.w > 0;
    // A texture drawn at ever new sizes or tints (an animation) is not worth preparing.
    if (prepared >= 12 || static_cast<long>(w) * h > 1024L * 1024) return nullptr;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    SDL_Surface* src = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src) {
        if (w == width_ && h == height_)
            SDL_BlitSurface(src, nullptr, scaled, nullptr);
        else
            SDL_SoftStretchLinear(src, nullptr, scaled, nullptr);
        SDL_FreeSurface(src);
    }
    if (tint != 0xFFFFFF) {
        const std::uint32_t tr = tint >> 16, tg = (tint >> 8) & 255, tb = tint & 255;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(
                static_cast<std::uint8_t*>(scaled->pixels) + y * scaled->pitch);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = row[x];
                const std::uint32_t r8 = ((p >> 16) & 255) * tr / 255,
                                    g8 = ((p >> 8) & 255) * tg / 255, b8 = (p & 255) * tb / 255;
                row[x] = (p & 0xFF000000u) | r8 << 16 | g8 << 8 | b8;
            }
        }
    }
    SDL_Texture* t = Upload(r, scaled, w, h, tint);
    SDL_FreeSurface(scaled);
    return t;
}

}  // namespace Engine
