// The real platform: an SDL window (portrait, resizable, high-DPI, the game area letterboxed to
// its aspect), a renderer (a hardware one when there is a real GPU, else SDL's software renderer),
// mouse and touch as the primary pointer, keys, game controllers, focus, sound, and frame pacing.
// A frame in which nothing drawn changed builds no draw list and draws nothing (while frames come
// every slot it presents the shown picture again), and a still screen sleeps in the event queue,
// so it costs next to nothing.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/redraw_check.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;
struct SDL_TouchFingerEvent;

namespace Engine {
class SdlGameControllers;
}

namespace Engine {

class SdlAudioBackend;
class SdlRumble;

class SdlPlatform final : public Platform {
  public:
    enum class RendererChoice { Auto, Software, Accelerated };
    struct Options {
        std::string title = "Slidefall";
        Vector2Int logicalSize{540, 960};  // the game area's aspect and the default window size
        Vector2Int windowSize{0, 0};       // 0: the logical size
        Vector2Int minimumSize{0, 0};      // 0: a quarter of the logical size
        std::string windowClass;           // the desktop id the desktop matches the window to
        std::string iconFile;              // a PNG for the window's icon ("" : none)
        // Refuse to start when there is no display, rather than fall back to an invisible
        // offscreen window (unless SDL_VIDEODRIVER asks for one).
        bool requireDisplay = false;
        RendererChoice renderer = RendererChoice::Auto;
        bool vsync = true;
        bool hidden = false;
        bool audio = true;          // open the sound device (tools may not want sound)
        double targetFps = 60;      // pacing when vsync is absent; 0: no pacing
        double fixedFrameTime = 0;  // > 0: every frame lasts this long (recordings, screenshots)
    };

    // Opens SDL, the window, the renderer and the sound device. Check Ok() after.
    explicit SdlPlatform(Options options);
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Ok() const { return renderer_.renderer != nullptr; }
    const std::string& Error() const { return error_; }
    // Whether opening failed because there is no display to show a window on.
    bool NoDisplay() const { return noDisplay_; }

    void PollEvents(World& world) override;
    double FrameDelta() override;
    void Render(World& world) override;
    void Pace(double idleSeconds) override;
    bool SceneLoaded(World& world) override;
    Vector2Int ScreenSize() const override;
    AudioBackend& Audio() override;
    bool OpenURL(const std::string& url) override;
    bool HasFocus() const override { return focused_; }
    // False in the browser build, which has no threads.
    bool CanRunThreads() const override;
    bool Rumble(float strength, int milliseconds) override;
    // The desktop has no share sheet: the text goes to the clipboard.
    Shared ShareText(const std::string& text) override;

    // Feeds one SDL event into Input / the world (PollEvents does this for every queued event).
    void HandleEvent(const SDL_Event& e, World& world);
    // Renders the world now and returns the game area's pixels (before presenting).
    RenderTexture Capture(World& world);
    // The game area's pixels as they are now, without drawing (meaningful on the software
    // renderer, whose pixels stay after presenting).
    RenderTexture ReadShown();

    // The renderer's name ("software", "opengl", ...) and why it was chosen.
    const std::string& RendererName() const { return rendererName_; }
    const std::string& RendererReason() const { return rendererReason_; }
    bool IsSoftware() const { return rendererName_ == "software"; }
    // Frames drawn and frames skipped because nothing on screen changed.
    long FramesDrawn() const { return framesDrawn_; }
    long FramesSkipped() const { return framesSkipped_; }
    // Frames of FramesSkipped that presented the shown picture again, as every frame the loop
    // runs in its slot does (a finger held, something animating).
    long FramesReshown() const { return framesReshown_; }
    // Frames of FramesDrawn that redrew only the changed area.
    long FramesPartial() const { return partialFrames_; }
    // Frames after which the loop slept in the event queue instead of waking for the next slot.
    long IdleWaits() const { return idleWaits_; }
    // Builds the draw list even when no change was marked, and reports (as an error, counted
    // here) a picture that changed all the same: a drawn value whose setter forgot its mark.
    // On in debug builds.
    void SetVerifySkips(bool on) { verifySkips_ = on; }
    long UnmarkedChanges() const { return redrawCheck_.UnmarkedChanges(); }
    // Forces the next frame to be drawn (the window was exposed, resized, ...).
    void Invalidate() { dirty_ = true; }
    // The game area inside the window's drawable, in pixels (x, y top-left, w, h).
    struct Viewport {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Viewport GetViewport() const { return viewport_; }
    // The window's drawable in pixels, letterbox bars included.
    Vector2Int OutputSize() const { return output_; }

  private:
    void ChooseRenderer();
    void UpdateViewport();
    Vector2 ToScreen(float drawableX, float drawableY) const;
    Vector2 WindowToScreen(int x, int y) const;
    // A finger's position, a fraction of the whole window, in screen pixels.
    Vector2 FingerToScreen(const SDL_TouchFingerEvent& f) const;
    void SetFocus(bool focused);
    // The area that differs from the shown frame; false when everything must be redrawn.
    bool ChangedArea(int& x, int& y, int& w, int& h) const;
    void RememberShown();
    // Clears the window and draws the whole draw list.
    void DrawWhole();
    // An unchanged frame: presents the shown picture again when the loop runs frames every slot.
    void ShowAgainOrSkip();

    Options options_;
    void SetIcon();

    std::string error_;
    bool noDisplay_ = false;
    SDL_Window* window_ = nullptr;
    RendererHandle renderer_;
    std::string rendererName_, rendererReason_;
    bool vsyncActive_ = false;
    std::unique_ptr<SdlAudioBackend> audio_;
    std::unique_ptr<SdlRumble> rumble_;
    std::unique_ptr<RecordingAudioBackend> silent_;
    Viewport viewport_;
    Vector2Int output_;
    bool focused_ = true;
    bool dirty_ = true;
    // After a scene load, the renderer's copies are made for every size drawn until the scene
    // first comes to rest (or kCopyWindowFrames pass); then one full frame keeps the sizes it
    // draws and their kin (see Texture::PrepareLikeSized).
    bool copiesOpen_ = false;
    bool copiesClosing_ = false;
    int copyWindowFrames_ = 0;
    bool presented_ = false;  // this frame drew and presented a new picture
    bool reshown_ = false;    // this frame presented the shown picture again
    bool inSlots_ = false;    // the last frame allowed no wait longer than a slot
    std::uint64_t lastHash_ = 0;
    std::uint64_t shownStamp_ = 0;  // DrawChanges::Stamp() when the shown frame was built
#ifdef NDEBUG
    bool verifySkips_ = false;
#else
    bool verifySkips_ = true;
#endif
    RedrawCheck redrawCheck_;
    long idleWaits_ = 0;
    long drawnAtLastTrim_ = 0;
    long framesDrawn_ = 0, framesSkipped_ = 0, framesReshown_ = 0;
    DrawList list_;
    // The last drawn frame, for redrawing only what changed on the software renderer.
    std::vector<DrawQuad> shownQuads_;
    std::vector<std::uint64_t> shownSerials_;
    Color shownClear_;
    long partialFrames_ = 0;
    long long fingerId_ = -1;  // the touch that is the primary pointer, -1: none
    bool mouseDown_ = false;
    std::unique_ptr<SdlGameControllers> pads_;
    bool firstLoadDone_ = false;   // SceneLoaded ran once
    bool loadFrameShown_ = false;  // a browser shows the load's first frame before SceneLoaded
    std::chrono::steady_clock::time_point lastFrame_, frameStart_;
    bool started_ = false;
    bool initialized_ = false;
};

}  // namespace Engine
