#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/math/vector.h"

namespace Engine {

namespace {
std::unordered_set<std::uint64_t>& LiveSerials() {
    static std::unordered_set<std::uint64_t> live;
    return live;
}
// Both counters begin at 1, so the serial 0 of a default RendererHandle is never live.
std::uint64_t nextSerial = 1;
std::uint64_t nextTextureSerial = 1;

// Every texture, for PrepareLikeSized.
std::unordered_set<Texture*>& All() {
    static std::unordered_set<Texture*> all;
    return all;
}
bool makingCopies = false;
int pixelsOnDemand = 0;
// Pixels made again while a PixelsOnDemand lives, to be let go at its end.
std::vector<Texture*>& MadeOnDemand() {
    static std::vector<Texture*> made;
    return made;
}
std::uint64_t drawPass = 1;
constexpr long kMaxCopyPixels = 256L * 512;
// Prepared sizes of one texture at most: a texture drawn at ever new sizes is drawn scaled.
constexpr int kMaxPrepared = 12;

// ARGB8888 (the font library's rasters) differs from RGBA32 by the places of red and blue: a swap
// done here costs a tenth of SDL's general conversion, which takes pixels apart one channel at a
// time.
SDL_Surface* SwapRedAndBlue(SDL_Surface* argb) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
    for (int y = 0; y < argb->h; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) +
                                                    y * out->pitch);
        for (int x = 0; x < argb->w; ++x) {
            const std::uint32_t p = from[x];
            to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
        }
    }
    if (locked) SDL_UnlockSurface(argb);
    return out;
}

SDL_Surface* ToRgba32(SDL_Surface* surface) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        const bool swap = surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                          SDL_PIXELFORMAT_RGBA32 == SDL_PIXELFORMAT_ABGR8888;
        SDL_Surface* converted = swap
                                     ? SwapRedAndBlue(surface)
                                     : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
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
    All().insert(this);
}

Texture::~Texture() {
    All().erase(this);
    for (const Uploaded& u : uploaded_)
        if (RendererHandle::IsLive(u.serial)) SDL_DestroyTexture(u.texture);
    if (surface_) SDL_FreeSurface(surface_);
}

SDL_Surface* Texture::Surface() {
    if (!surface_ && !unreadable_ && (!onlyAtLoads_ || pixelsOnDemand > 0) && MakePixelsAgain() &&
        onlyAtLoads_)
        MadeOnDemand().push_back(this);
    return surface_;
}

Texture::PixelsOnDemand::PixelsOnDemand() {
    ++pixelsOnDemand;
}

Texture::PixelsOnDemand::~PixelsOnDemand() {
    if (--pixelsOnDemand > 0) return;
    for (Texture* t : MadeOnDemand())
        if (All().count(t) && t->surface_) {
            SDL_FreeSurface(t->surface_);
            t->surface_ = nullptr;
        }
    MadeOnDemand().clear();
}

bool Texture::MakePixelsAgain() {
    if (!reload_ || width_ <= 0) return false;
    SDL_Surface* again = ToRgba32(reload_());
    // Only pixels of the known size will do.
    if (again && (again->w != width_ || again->h != height_)) {
        SDL_FreeSurface(again);
        again = nullptr;
    }
    surface_ = again;
    unreadable_ = !again;
    return again != nullptr;
}

int Texture::TakeBackPixels() {
    int back = 0;
    for (Texture* t : All())
        if (t->onlyAtLoads_ && !t->surface_ && t->MakePixelsAgain()) ++back;
    return back;
}

void Texture::SetMakingCopies(bool on) {
    makingCopies = on;
}

bool Texture::MakingCopies() {
    return makingCopies;
}

int Texture::PrepareLikeSized(const RendererHandle& r) {
    if (!r.renderer || !r.software) return 0;
    struct Kin {
        const std::string* kin;
        int w, h;
        std::vector<std::pair<Vector2Int, std::uint32_t>> sizes;
    };
    std::vector<Kin> kins;
    for (Texture* t : All()) {
        if (t->dropOnUpload_ || t->width_ <= 0 || t->kin_.empty()) continue;
        for (const Uploaded& u : t->uploaded_) {
            if (u.serial != r.serial || u.w <= 0) continue;
            auto kin = std::find_if(kins.begin(), kins.end(), [&](const Kin& k) {
                return *k.kin == t->kin_ && k.w == t->width_ && k.h == t->height_;
            });
            if (kin == kins.end())
                kin = kins.insert(kins.end(), Kin{&t->kin_, t->width_, t->height_, {}});
            const std::pair<Vector2Int, std::uint32_t> size{{u.w, u.h}, u.tint};
            if (std::find(kin->sizes.begin(), kin->sizes.end(), size) == kin->sizes.end())
                kin->sizes.push_back(size);
        }
    }
    // Drawn at one size, the kin are one kind of picture in several colours (a shape of one
    // width); at several, they are pictures of their own (icons on buttons and cards), which
    // would each get every size for nothing: those wait for their stand-in (PrepareStandIns).
    auto oneSize = [](const Kin& k) {
        return std::all_of(k.sizes.begin(), k.sizes.end(),
                           [&](const auto& s) { return s.first == k.sizes.front().first; });
    };
    int made = 0;
    for (Texture* t : All()) {
        if (t->dropOnUpload_ || t->kin_.empty()) continue;
        for (const Kin& k : kins) {
            if (*k.kin != t->kin_ || k.w != t->width_ || k.h != t->height_ || !oneSize(k)) continue;
            for (const auto& [size, tint] : k.sizes)
                if (!t->Find(r.serial, size.x, size.y, tint) &&
                    t->MakeCopy(r, size.x, size.y, tint))
                    ++made;
        }
    }
    return made;
}

int Texture::PrepareStandIns(const RendererHandle& r) {
    if (!r.renderer) return 0;
    auto mayGo = [](const Texture* t) { return t->surface_ && t->reload_ && !t->dropOnUpload_; };
    auto whiteCopy = [&](const Uploaded& u) {
        return u.serial == r.serial && u.w > 0 && u.tint == 0xFFFFFF;
    };
    auto fullUpload = [&](const Uploaded& u) { return u.serial == r.serial && u.w <= 0; };
    // The scale each kin is drawn at: its largest prepared copy against its own size.
    std::unordered_map<std::string, double> kinScale;
    // Kin of one pixel size drawn through their full-size uploads (particles, turned as they
    // fly): the others of that size are drawn so too.
    std::unordered_set<std::string> drawnWhole;
    auto sized = [](const Texture* t) {
        return t->kin_ + '/' + std::to_string(t->width_) + 'x' + std::to_string(t->height_);
    };
    std::vector<double> scales;
    for (const Texture* t : All()) {
        if (t->dropOnUpload_ || !t->reload_ || t->width_ <= 0 || t->height_ <= 0) continue;
        for (const Uploaded& u : t->uploaded_) {
            if (u.serial == r.serial && u.w <= 0 && !t->kin_.empty()) drawnWhole.insert(sized(t));
            if (u.serial != r.serial || u.w <= 0 || (u.w == t->width_ && u.h == t->height_))
                continue;
            const double scale = std::max(static_cast<double>(u.w) / t->width_,
                                          static_cast<double>(u.h) / t->height_);
            scales.push_back(scale);
            double& kin = kinScale[t->kin_];
            kin = std::max(kin, scale);
        }
    }
    double middle = 1;
    if (!scales.empty()) {
        std::nth_element(scales.begin(), scales.begin() + scales.size() / 2, scales.end());
        middle = scales[scales.size() / 2];
    }
    int made = 0;
    for (Texture* t : All()) {
        if (!mayGo(t)) continue;
        const bool prepared = std::any_of(t->uploaded_.begin(), t->uploaded_.end(), whiteCopy);
        const bool fullSize = std::any_of(t->uploaded_.begin(), t->uploaded_.end(), fullUpload);
        if (!prepared) {
            // The full-size upload stands in where copies are not made (a GPU renderer).
            if (!r.software) {
                if (!fullSize && t->For(r)) ++made;
                continue;
            }
            const auto kin = t->kin_.empty() ? kinScale.end() : kinScale.find(t->kin_);
            // Drawn so far only whole-sized (cut as it rose into view), a sprite whose kin's
            // scale is known is drawn from a copy at that scale instead; one drawn in slices
            // keeps its full size, since the slices cut its painted border by pixels.
            if (fullSize && (t->sliced_ || kin == kinScale.end())) continue;
            const double scale = kin != kinScale.end()
                                     ? std::min(1.0, kin->second)
                                     : (drawnWhole.count(sized(t)) ? 1.0 : std::min(1.0, middle));
            const int w = std::max(1, static_cast<int>(std::lround(t->width_ * scale)));
            const int h = std::max(1, static_cast<int>(std::lround(t->height_ * scale)));
            if (!t->MakeCopy(r, w, h, 0xFFFFFF)) continue;
            ++made;
        }
        // A white copy at a drawn scale stands in for the full-size upload (For hands it out).
        if (!t->sliced_)
            std::erase_if(t->uploaded_, [&](const Uploaded& u) {
                if (!fullUpload(u)) return false;
                SDL_DestroyTexture(u.texture);
                return true;
            });
    }
    return made;
}

std::size_t Texture::LetPixelsGoWhereCopied(const RendererHandle& r) {
    std::size_t released = 0;
    for (Texture* t : All()) {
        if (!t->surface_ || !t->reload_ || t->dropOnUpload_) continue;
        const bool drawable =
            std::any_of(t->uploaded_.begin(), t->uploaded_.end(), [&](const Uploaded& u) {
                return u.serial == r.serial && (u.w <= 0 || u.tint == 0xFFFFFF);
            });
        if (!drawable) continue;
        released += static_cast<std::size_t>(t->surface_->pitch) * t->surface_->h;
        SDL_FreeSurface(t->surface_);
        t->surface_ = nullptr;
    }
    return released;
}

void Texture::BeginDrawPass() {
    ++drawPass;
}

int Texture::KeepOnlyDrawnSizes(const RendererHandle& r) {
    int dropped = 0;
    for (Texture* t : All())
        std::erase_if(t->uploaded_, [&](const Uploaded& u) {
            if (u.serial != r.serial || u.w <= 0 || u.drawnInPass == drawPass) return false;
            SDL_DestroyTexture(u.texture);
            ++dropped;
            return true;
        });
    return dropped;
}

SDL_Texture* Texture::Find(std::uint64_t serial, int w, int h, std::uint32_t tint) {
    for (Uploaded& u : uploaded_)
        if (u.serial == serial && u.w == w && u.h == h && u.tint == tint) {
            u.drawnInPass = drawPass;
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
    uploaded_.push_back({r.serial, t, w, h, tint, drawPass});
    if (dropOnUpload_ && reload_ && surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    return t;
}

SDL_Texture* Texture::For(const RendererHandle& h) {
    if (!h.renderer || width_ <= 0) return nullptr;
    if (SDL_Texture* t = Find(h.serial, 0, 0)) return t;
    if (!surface_ && reload_ && !dropOnUpload_) {
        // Pixels let go once copied: the nearest copy in white stands in, drawn scaled, rather
        // than a decode in the middle of a frame.
        Uploaded* nearest = nullptr;
        for (Uploaded& u : uploaded_)
            if (u.serial == h.serial && u.tint == 0xFFFFFF &&
                (!nearest || u.w * u.h > nearest->w * nearest->h))
                nearest = &u;
        if (nearest) {
            nearest->drawnInPass = drawPass;
            return nearest->texture;
        }
    }
    SDL_Surface* pixels = Surface();
    return pixels ? Upload(h, pixels, 0, 0, 0xFFFFFF) : nullptr;
}

SDL_Texture* Texture::ForSize(const RendererHandle& r, int w, int h, std::uint32_t tint) {
    if (!r.renderer || width_ <= 0 || w <= 0 || h <= 0) return nullptr;
    if (SDL_Texture* t = Find(r.serial, w, h, tint)) return t;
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
    // A copy at the texture's own size only tints (a string, a sprite drawn as baked): it is
    // made when first asked for. Other sizes wait for a load.
    if (nearest) nearest->drawnInPass = drawPass;
    const bool ownSize = w == width_ && h == height_;
    const bool mayMake = (makingCopies || ownSize) && prepared < kMaxPrepared &&
                         static_cast<long>(w) * h <= kMaxCopyPixels;
    if (SDL_Texture* made = mayMake ? MakeCopy(r, w, h, tint) : nullptr) return made;
    return nearest ? nearest->texture : nullptr;
}

SDL_Texture* Texture::MakeCopy(const RendererHandle& r, int w, int h, std::uint32_t tint) {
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
