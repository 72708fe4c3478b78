// Pixels that can be drawn: an RGBA surface in memory and, per live renderer, the texture made from
// it on first use. Sprites and rasterised text both draw through this. A sprite's pixels are
// decoded when its scene loads and stay until its copies are made, then go until the next load
// reads them again; a string's raster goes once uploaded and is made again when a copy needs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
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
    // Makes the pixels again (a new surface, or nullptr when they cannot be made).
    using Reload = std::function<SDL_Surface*()>;
    // Takes ownership of `surface`, converted to RGBA32 when it is in another format. With
    // `reload` (a string rasterised again, a sprite decoded again from its file's bytes), the
    // pixels may be let go while the renderer holds what draws them.
    explicit Texture(SDL_Surface* surface, Reload reload = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A number no other texture of this process has, for change detection.
    std::uint64_t Serial() const { return serial_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The RGBA32 pixels (may be nullptr for an empty texture), made again if they were let go.
    SDL_Surface* Surface();
    // Whether the pixels are in memory now.
    bool HoldsPixels() const { return surface_ != nullptr; }
    // The pixels, once let go, are made again only at the start of a scene load (TakeBackPixels),
    // never by Surface: making them reads a file (a sprite), which a frame must not wait on.
    void MakeAgainOnlyAtLoads() { onlyAtLoads_ = true; }
    // Makes again the pixels of every texture that let them go and comes back only at loads;
    // runs as a scene load begins. Returns the textures whose pixels are back.
    static int TakeBackPixels();
    // While one lives, Surface makes pixels let go again even where they come back only at loads,
    // and they go again when it ends: a picture of the screen drawn on a renderer of its own,
    // which holds none of the copies (a screenshot, asked for, that writes a file anyway).
    class PixelsOnDemand {
      public:
        PixelsOnDemand();
        ~PixelsOnDemand();
        PixelsOnDemand(const PixelsOnDemand&) = delete;
        PixelsOnDemand& operator=(const PixelsOnDemand&) = delete;
    };
    // Lets the pixels go as soon as an upload is made: for pixels that are quick to make again
    // (a string rasterised again), which would otherwise sit beside their copy.
    void DropPixelsOnUpload() { dropOnUpload_ = true; }
    // The texture for `h`, uploaded on first use; nullptr when the upload fails. Once the pixels
    // were let go (LetPixelsGoWhereCopied) it may be a prepared copy of another size: read its
    // size from the SDL texture.
    SDL_Texture* For(const RendererHandle& h);
    // The texture pre-scaled to w x h pixels and multiplied by the tint (0xRRGGBB) for `r`. The
    // software renderer scales and tints every copy pixel by pixel, while sprites rest at a
    // handful of sizes and tints: preparing each once lets it take SDL's plain alpha blit, which
    // copies opaque pixels straight through. Copies at other sizes than the texture's own are
    // made only while a scene loads (MakingCopies), and one at its own size only while the
    // pixels are held; afterwards a size without a copy (an animation passing through it, a glow
    // stretched to a new length) is the nearest copy in the tint, to be drawn scaled, so no frame
    // stalls making one. nullptr when there is none and none may be made (use For).
    SDL_Texture* ForSize(const RendererHandle& r, int w, int h, std::uint32_t tint);

    // The renderer's copies held (the texture itself and its prepared sizes and tints).
    std::size_t Copies() const { return uploaded_.size(); }

    // While on (the frames that load a scene), ForSize makes a copy for each size asked for.
    static void SetMakingCopies(bool on);
    static bool MakingCopies();
    // Gives every texture the prepared copies that another texture of its kin (SetKin) and of
    // the same pixel size holds for `r`: the sprites of one kind in other colours (the shapes not
    // on the board yet) are drawn at the sizes the loaded frame drew their kin at. Returns the
    // copies made.
    static int PrepareLikeSized(const RendererHandle& r);
    // Drawn in slices (a panel whose border stays as painted): only a full-size copy stands in.
    void DrawnInSlices() { sliced_ = true; }
    // The family of images this one belongs to (a sprite's folder); "" has no kin.
    void SetKin(std::string kin) { kin_ = std::move(kin); }
    // Gives every texture that can make its pixels again and holds no copy on `r` that could
    // stand in for them (not drawn yet: a selection overlay, a card's picture, a particle) one
    // white copy at the scale its kin is drawn at (the largest of the kin's prepared copies; a
    // kin with none, its full size if one of its kin of its pixel size was drawn at it, else the
    // middle scale of all sprites prepared), so its pixels can go too. Where
    // a white copy at a drawn scale is held, the full-size upload goes (but for sprites drawn in
    // slices). Returns the copies made.
    static int PrepareStandIns(const RendererHandle& r);
    // Lets go of the decoded pixels of the textures that can make them again (a sprite, from its
    // file) and can be drawn without them on `r`: they hold their full-size upload or a prepared
    // copy in white, which For then hands out in its place (drawn scaled where a size has no
    // copy). The next scene load reads them again for new copies. Returns the bytes let go.
    static std::size_t LetPixelsGoWhereCopied(const RendererHandle& r);
    // Starts a frame of drawing: the copies handed out from here on count as drawn in it.
    static void BeginDrawPass();
    // Lets go of the prepared sizes (not the full-size uploads) for `r` that were not handed out
    // since the last BeginDrawPass: a scene come to rest draws what it keeps drawing, and the
    // sizes its entrance passed through go. Returns the copies let go.
    static int KeepOnlyDrawnSizes(const RendererHandle& r);

  private:
    struct Uploaded {
        std::uint64_t serial;
        SDL_Texture* texture;
        int w = 0, h = 0;  // 0: the texture's own size
        std::uint32_t tint = 0xFFFFFF;
        std::uint64_t drawnInPass = 0;
    };
    SDL_Texture* Find(std::uint64_t serial, int w, int h, std::uint32_t tint = 0xFFFFFF);
    SDL_Texture* MakeCopy(const RendererHandle& r, int w, int h, std::uint32_t tint);
    // Makes the pixels again with `reload_`; false when they cannot be.
    bool MakePixelsAgain();
    SDL_Texture* Upload(const RendererHandle& r, SDL_Surface* s, int w, int h, std::uint32_t tint);
    SDL_Surface* surface_ = nullptr;
    Reload reload_;
    bool unreadable_ = false;  // making the pixels again failed: not tried every frame
    bool dropOnUpload_ = false;
    bool onlyAtLoads_ = false;
    bool sliced_ = false;
    int width_ = 0, height_ = 0;
    std::uint64_t serial_;
    std::vector<Uploaded> uploaded_;
    std::string kin_;
};

}  // namespace Engine
