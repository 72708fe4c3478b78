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
    LiveSerials().insert(h.serial);
    return h;
}

void RendererHandle::Retire(const RendererHandle& h) { LiveSerials().erase(h.serial); }

bool RendererHandle::IsLive(std::uint64_t serial) { return LiveSerials().count(serial) != 0; }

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

SDL_Texture* Texture::For(const RendererHandle& h) {
    if (!surface_ || !h.renderer) return nullptr;
    for (const Uploaded& u : uploaded_)
        if (u.serial == h.serial) return u.texture;
    std::erase_if(uploaded_, [](const Uploaded& u) { return !RendererHandle::IsLive(u.serial); });
    SDL_Texture* t = SDL_CreateTextureFromSurface(h.renderer, surface_);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    uploaded_.push_back({h.serial, t});
    return t;
}

}  // namespace Engine
