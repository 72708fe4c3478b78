#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace Engine {

namespace {
std::unordered_set<std::uint64_t>& LiveSerials() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}
std::uint64_t nextSerial = 1;
std::uint64_t nextTextureSerial = 1;

// Reloadable textures, for ReleaseIdlePixels.
std::unordered_set<Texture*>& Reloadable() {
    static std::unordered_set<Texture*> all;
    return all;
}
std::uint64_t releaseCalls = 0;
constexpr long kMaxCopyPixels = 256L * 512;
// A prepared copy this large (a glow stretched over the board's height, 120 to 470 KB) is let go
// after kLargeIdleFrames calls without being drawn, whatever the caller's limit: it is made again
// at once from its settled size, which costs less than holding several such sizes for seconds.
constexpr long kLargeCopyPixels = 32L * 1024;
constexpr int kLargeIdleFrames = 15;

SDL_Surface* ToRgba32(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return surface;
}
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

Texture::Texture(SDL_Surface* surface, Reload reload)
    : surface_(ToRgba32(surface)), reload_(std::move(reload)), serial_(nextTextureSerial++) {
    if (surface_) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
    if (reload_) {
        lastUse_ = releaseCalls;
        Reloadable().insert(this);
    }
}

Texture::Texture(int width, int height, Reload reload)
    : reload_(std::move(reload)), width_(width), height_(height), serial_(nextTextureSerial++) {
    if (reload_) {
        lastUse_ = releaseCalls;
        Reloadable().insert(this);
    }
}

Texture::~Texture() {
    if (reload_) Reloadable().erase(this);
    for (const Uploaded& u : uploaded_)
        if (RendererHandle::IsLive(u.serial)) SDL_DestroyTexture(u.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Surface() {
    if (!surface_ && reload_ && width_ > 0 && !unreadable_) {
        SDL_Surface* again = ToRgba32(reload_());
        // The file may have changed under us: only pixels of the known size will do.
        if (again && (again->w != width_ || again->h != height_)) {
            SDL_FreeSurface(again);
            again = nullptr;
        }
        surface_ = again;
        unreadable_ = !again;
    }
    return surface_;
}

void Texture::Used() {
    lastUse_ = releaseCalls;
}

std::size_t Texture::ReleaseIdlePixels(int quietFrames, int idleCopyFrames) {
    ++releaseCalls;
    std::size_t released = 0;
    for (Texture* t : Reloadable()) {
        if (idleCopyFrames >= 0 && !t->uploaded_.empty())
            released += t->ReleaseIdleCopies(idleCopyFrames);
        if (!t->surface_ || t->lastUse_ + static_cast<std::uint64_t>(quietFrames) > releaseCalls)
            continue;
        released += static_cast<std::size_t>(t->surface_->pitch) * t->surface_->h;
        SDL_FreeSurface(t->surface_);
        t->surface_ = nullptr;
    }
    return released;
}

std::size_t Texture::ReleaseIdleCopies(int idleFrames) {
    std::size_t released = 0;
    std::erase_if(uploaded_, [&](const Uploaded& u) {
        if (!RendererHandle::IsLive(u.serial)) return true;
        const int w = u.w > 0 ? u.w : width_, h = u.w > 0 ? u.h : height_;
        const bool large = u.w > 0 && static_cast<long>(w) * h > kLargeCopyPixels;
        const int limit = large ? std::min(idleFrames, kLargeIdleFrames) : idleFrames;
        if (u.lastDrawn + static_cast<std::uint64_t>(limit) > releaseCalls) return false;
        released += static_cast<std::size_t>(w) * h * 4;
        SDL_DestroyTexture(u.texture);
        // A prepared size was a resting one: when it is drawn again, it is prepared again at
        // once rather than drawn scaled from another size in between.
        if (u.w > 0 && settled_.size() < 16) settled_.push_back({u.w, u.h, u.tint});
        return true;
    });
    return released;
}

SDL_Texture* Texture::Find(std::uint64_t serial, int w, int h, std::uint32_t tint) {
    for (Uploaded& u : uploaded_)
        if (u.serial == serial && u.w == w && u.h == h && u.tint == tint) {
            u.lastDrawn = releaseCalls;
            return u.texture;
        }
    return nullptr;
}

SDL_Texture* Texture::Upload(const RendererHandle& r, SDL_Surface* s, int w, int h,
                             std::uint32_t tint) {
    std::erase_if(uploaded_, [](const Uploaded& u) { return !RendererHandle::IsLive(u.serial); });
    SDL_Texture* t = SDL_CreateTextureFromSurface(r.renderer, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    uploaded_.push_back({r.serial, t, w, h, tint, releaseCalls});
    if (dropOnUpload_ && reload_ && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return t;
}

SDL_Texture* Texture::For(const RendererHandle& h) {
    if (!h.renderer || width_ <= 0) return nullptr;
    if (SDL_Texture* t = Find(h.serial, 0, 0)) return t;
    Used();
    SDL_Surface* pixels = Surface();
    return pixels ? Upload(h, pixels, 0, 0, 0xFFFFFF) : nullptr;
}

bool Texture::AskedBefore(int w, int h, std::uint32_t tint) {
    constexpr int kFramesToSettle = 8;
    for (auto it = settled_.begin(); it != settled_.end(); ++it)
        if (it->w == w && it->h == h && it->tint == tint) {
            settled_.erase(it);
            return true;
        }
    for (auto it = asked_.begin(); it != asked_.end(); ++it) {
        if (it->w != w || it->h != h || it->tint != tint) continue;
        if (it->frame != releaseCalls) {
            it->frame = releaseCalls;
            if (++it->frames >= kFramesToSettle) {
                asked_.erase(it);
                return true;
            }
        }
        return false;
    }
    if (asked_.size() >= 4) asked_.erase(asked_.begin());
    asked_.push_back({w, h, tint, releaseCalls, 1});
    return false;
}

SDL_Texture* Texture::ForSize(const RendererHandle& r, int w, int h, std::uint32_t tint) {
    if (!r.renderer || width_ <= 0 || w <= 0 || h <= 0) return nullptr;
    if (SDL_Texture* t = Find(r.serial, w, h, tint)) return t;
    // Sizes an animation passes through are drawn scaled from the nearest copy in the same tint;
    // only a size that stays (asked for over several frames) gets a copy of its own.
    Uploaded* nearest = nullptr;
    long nearestDistance = 0;
    int prepared = 0;
    for (Uploaded& u : uploaded_) {
        if (u.serial != r.serial || u.w <= 0) continue;
        ++prepared;
        if (u.tint != tint) continue;
        const long d =
            std::labs(static_cast<long>(u.w) - w) + std::labs(static_cast<long>(u.h) - h);
        if (!nearest || d < nearestDistance) {
            nearest = &u;
            nearestDistance = d;
        }
    }
    if (nearest) nearest->lastDrawn = releaseCalls;
    if (nearest && !AskedBefore(w, h, tint)) return nearest->texture;
    // A texture drawn at ever new sizes or tints is not worth preparing, nor is a screen-sized
    // one (a dimmer stretched from a few pixels): its copy would cost megabytes to save a blit.
    if (prepared >= 12 || static_cast<long>(w) * h > kMaxCopyPixels)
        return nearest ? nearest->texture : nullptr;
    std::erase_if(settled_, [&](const Size& z) { return z.w == w && z.h == h && z.tint == tint; });
    Used();
    if (!Surface()) return nullptr;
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
