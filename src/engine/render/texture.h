// Pixels that can be drawn: an RGBA surface in memory and, per live renderer, the texture made from
// it on first use. Sprites and rasterised text both draw through this. A texture that can read its
// pixels again (a sprite's image file) lets them go once its uploads are made, so decoded images
// do not stay in memory beside the copies the renderer holds.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// A renderer the engine drew with, known by a serial so that textures of a destroyed renderer are
// never used or freed again (SDL frees them with the renderer).
struct RendererHandle {
    SDL_Renderer* renderer = nullptr;
    std::uint64_t serial = 0;
    bool software = false;  // SDL's software renderer: scaling is done ahead, see Texture::ForSize
    // Registers a new renderer; call Retire before destroying it.
    static RendererHandle Register(SDL_Renderer* r);
    static void Retire(const RendererHandle& h);
    static bool IsLive(std::uint64_t serial);
};

class Texture {
  public:
    // Reads the pixels again (a new surface, or nullptr when they cannot be read).
    using Reload = std::function<SDL_Surface*()>;
    // Takes ownership of `surface`, converted to RGBA32 when it is in another format. With
    // `reload`, the pixels may be released while unused and are read again when needed.
    explicit Texture(SDL_Surface* surface, Reload reload = {});
    // A texture of a known size whose pixels are read on first need.
    Texture(int width, int height, Reload reload);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A number no other texture of this process has, for change detection.
    std::uint64_t Serial() const { return serial_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The RGBA32 pixels (may be nullptr for an empty texture), read again if they were released.
    SDL_Surface* Surface();
    // Whether the decoded pixels are in memory now.
    bool HoldsPixels() const { return surface_ != nullptr; }
    // Lets the pixels go as soon as an upload is made instead of after ReleaseIdlePixels'
    // quiet frames: for pixels that are quick to make again (a string rasterised again), which
    // would otherwise sit beside their copy while a score counts up.
    void DropPixelsOnUpload() { dropOnUpload_ = true; }
    // The texture for `h`, uploaded on first use; nullptr when the upload fails.
    SDL_Texture* For(const RendererHandle& h);
    // The texture pre-scaled to w x h pixels and multiplied by the tint (0xRRGGBB) for `r`. The
    // software renderer scales and tints every copy pixel by pixel, while sprites rest at a
    // handful of sizes and tints: preparing each once lets it take SDL's plain alpha blit, which
    // copies opaque pixels straight through. While a size is new (an animation passing through
    // it) this is the nearest prepared copy in the tint, to be drawn scaled. nullptr when
    // there is none and none is worth making (use For).
    SDL_Texture* ForSize(const RendererHandle& r, int w, int h, std::uint32_t tint);

    // The renderer's copies held (the texture itself and its prepared sizes and tints).
    std::size_t Copies() const { return uploaded_.size(); }

    // Releases the pixels of reloadable textures that made no upload in the last `quietFrames`
    // calls and, with `idleCopyFrames` >= 0, their renderer copies not drawn in that many calls
    // (made again, at once, the next time they are drawn); the screen's renderer calls it once
    // per frame. A prepared copy of more than 32K pixels goes after 15 calls not drawn, whatever
    // `idleCopyFrames` says (still >= 0). Returns the bytes released.
    static std::size_t ReleaseIdlePixels(int quietFrames, int idleCopyFrames = -1);

  private:
    struct Uploaded {
        std::uint64_t serial;
        SDL_Texture* texture;
        int w = 0, h = 0;  // 0: the texture's own size
        std::uint32_t tint = 0xFFFFFF;
        std::uint64_t lastDrawn = 0;  // ReleaseIdlePixels call count when last handed out
    };
    SDL_Texture* Find(std::uint64_t serial, int w, int h, std::uint32_t tint = 0xFFFFFF);
    // Whether (w, h, tint) has been asked for in enough separate frames to be a resting size.
    bool AskedBefore(int w, int h, std::uint32_t tint);
    // Destroys the copies not handed out in the last `idleFrames` calls; returns their bytes.
    std::size_t ReleaseIdleCopies(int idleFrames);
    SDL_Texture* Upload(const RendererHandle& r, SDL_Surface* s, int w, int h, std::uint32_t tint);
    void Used();
    SDL_Surface* surface_ = nullptr;
    Reload reload_;
    bool unreadable_ = false;  // reading the pixels again failed: not tried every frame
    bool dropOnUpload_ = false;
    std::uint64_t lastUse_ = 0;  // ReleaseIdlePixels call count at the last upload
    int width_ = 0, height_ = 0;
    std::uint64_t serial_;
    std::vector<Uploaded> uploaded_;
    struct Asked {
        int w, h;
        std::uint32_t tint;
        std::uint64_t frame;
        int frames;
    };
    std::vector<Asked> asked_;  // the last few sizes without a copy of their own
    struct Size {
        int w, h;
        std::uint32_t tint;
    };
    std::vector<Size> settled_;  // resting sizes whose copy was let go while not drawn
};

}  // namespace Engine
