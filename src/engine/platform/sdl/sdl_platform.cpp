#include "engine/platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/assets/resource_files.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_audio_backend.h"
#include "engine/platform/sdl/sdl_game_controllers.h"
#include "engine/platform/sdl/sdl_rumble.h"
#include "engine/platform/web/browser_share.h"
#include "engine/render/draw_executor.h"
#include "engine/render/frame_builder.h"
#include "engine/render/png_codec.h"
#include "engine/render/texture.h"
#include "engine/scene/world.h"

namespace Engine {

namespace {

KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // a phone's back button
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        default:
            return KeyCode::None;
    }
}

bool HasRenderNode() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// A browser draws through WebGL whatever the machine has; there is no device file to look for.
constexpr bool BrowserCanvas() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool DriverAskedFor() {
    const char* d = SDL_getenv("SDL_VIDEODRIVER");
    return d && *d;
}

// The displays the environment names ("DISPLAY=:0, WAYLAND_DISPLAY=wayland-0"); "" for none.
// Only desktop Linux names its display this way; elsewhere there always is one.
std::string NamedDisplays() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = SDL_getenv(name);
        if (v && *v) named += fmt::format("{}{}={}", named.empty() ? "" : ", ", name, v);
    }
    return named;
}

bool DisplayNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    return !NamedDisplays().empty();
#else
    return true;
#endif
}

// Without a Wayland compositor named, SDL's probe for one only makes libwayland print its
// complaints, so go straight to X11.
void SkipWaylandProbeWhenNoneNamed() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
}

std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto fn = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!fn) return "";
    const unsigned char* s = fn(0x1F01);  // GL_RENDERER
    return s ? reinterpret_cast<const char*>(s) : "";
}

// The game takes no text input, yet X11's input method, opened with the video, parses the whole
// Compose table of the locale (half a megabyte, a good share of start-up). Pointing it at an
// empty table for the time of the video start skips that; the player's own setting is kept, and
// the variable is restored so programs we open (the browser) see the environment unchanged.
class ScopedNoComposeTable {
  public:
    ScopedNoComposeTable() {
#if defined(__unix__) || defined(__APPLE__)
        set_ = !std::getenv(kName) && setenv(kName, "/dev/null", 0) == 0;
#endif
    }
    ~ScopedNoComposeTable() {
#if defined(__unix__) || defined(__APPLE__)
        if (set_) unsetenv(kName);
#endif
    }
    ScopedNoComposeTable(const ScopedNoComposeTable&) = delete;
    ScopedNoComposeTable& operator=(const ScopedNoComposeTable&) = delete;

  private:
    static constexpr const char* kName = "XCOMPOSEFILE";
    bool set_ = false;
};

// Hands freed heap pages back to the system: decoded images and parsed documents leave large
// holes that the allocator would otherwise keep.
void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Drawn frames between two returns of freed memory while frames keep coming (about two seconds of
// play): text rasters and renderer copies come and go, and the allocator keeps their blocks as
// holes in the heap. Mapping each large block apart instead returns it at once, but costs its
// page faults every time: a new score label would take twice as long.
constexpr long kFramesBetweenReturns = 120;

// The longest a scene's entrance may take to come to rest before its copies are settled (a hint
// that keeps animating never rests).
constexpr int kCopyWindowFrames = 120;

// SDL's renderer re-normalises every finger position it queues to the viewport it holds at that
// moment. The game area is that viewport only while it is drawn or read; between frames the whole
// window is, so a finger reaches HandleEvent relative to the window (as SDL documents it) whatever
// was drawn, resized or not yet drawn, and goes through the letterbox once.
class GameAreaViewport {
  public:
    GameAreaViewport(SDL_Renderer* r, const SdlPlatform::Viewport& v) : renderer_(r) {
        const SDL_Rect rect{v.x, v.y, v.w, v.h};
        SDL_RenderSetViewport(renderer_, &rect);
    }
    ~GameAreaViewport() { SDL_RenderSetViewport(renderer_, nullptr); }
    GameAreaViewport(const GameAreaViewport&) = delete;
    GameAreaViewport& operator=(const GameAreaViewport&) = delete;

  private:
    SDL_Renderer* renderer_;
};

}  // namespace

SdlPlatform::SdlPlatform() : SdlPlatform(Options{}) {}

SdlPlatform::SdlPlatform(Options options) : options_(std::move(options)) {
    // The browser calls for each frame itself; a wait here would only stall its tab.
    if (BrowserCanvas()) options_.targetFps = 0;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A phone's Back key arrives as a key (Escape to the game) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Where a display is required, SDL's quiet fallback to an offscreen window nobody sees is
    // refused with one line saying what was looked for.
    const bool checkDisplay = options_.requireDisplay && !DriverAskedFor();
    auto noDisplay = [this](const std::string& why) {
        error_ = fmt::format(
            "no display to open the game window on ({}; SDL_VIDEODRIVER=offscreen runs it without "
            "one)",
            why);
        noDisplay_ = true;
    };
    if (checkDisplay && !DisplayNamed()) {
        noDisplay("DISPLAY and WAYLAND_DISPLAY are unset");
        return;
    }
    if (checkDisplay) SkipWaylandProbeWhenNoneNamed();
    if (!options_.windowClass.empty()) {
        // The desktop matches the window to its menu entry by this class (X11) or app id.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options_.windowClass.c_str(), 0);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.windowClass.c_str(), 0);
        SDL_SetHint(SDL_HINT_APP_NAME, options_.title.c_str());
    }
    ScopedNoComposeTable noCompose;
    // No SDL timers are used: their subsystem would start a thread of its own.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (checkDisplay && !NamedDisplays().empty())
            noDisplay(fmt::format("cannot reach {}: {}", NamedDisplays(), SDL_GetError()));
        else
            error_ = fmt::format("SDL cannot start its video: {}", SDL_GetError());
        return;
    }
    initialized_ = true;
    if (checkDisplay) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string video = driver ? driver : "";
        if (video == "offscreen" || video == "dummy") {
            noDisplay(fmt::format("cannot reach {}", NamedDisplays()));
            return;
        }
    }
    // No text fields: key presses stay plain key events, with no input method in between.
    SDL_StopTextInput();
    // The pads' layer starts once the first frame is drawn (SceneLoaded).
    pads_ = std::make_unique<SdlGameControllers>();
    if (!TTF_WasInit()) TTF_Init();
    const Vector2Int size = options_.windowSize.x > 0 ? options_.windowSize : options_.logicalSize;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (!window_) {
        error_ = fmt::format("SDL cannot open a window: {}", SDL_GetError());
        return;
    }
    const Vector2Int minimum = options_.minimumSize.x > 0 ? options_.minimumSize
                                                          : Vector2Int{options_.logicalSize.x / 4,
                                                                       options_.logicalSize.y / 4};
    SDL_SetWindowMinimumSize(window_, minimum.x, minimum.y);
    ChooseRenderer();
    if (!Ok()) return;
    UpdateViewport();
    if (options_.audio) {
        audio_ = std::make_unique<SdlAudioBackend>();
        audio_->StartStreamsWhenPrepared();
    } else
        silent_ = std::make_unique<RecordingAudioBackend>(false);
}

bool SdlPlatform::Rumble(float strength, int milliseconds) {
    if (!rumble_) rumble_ = std::make_unique<SdlRumble>();
    if (!rumble_->Rumble(strength, milliseconds)) return false;
    // SDL ends a pad's rumble when it next reads the pads: where that is once a frame, a still
    // screen has a frame when the rumble is over.
    if (World* world = World::CurrentOrNull(); world && pads_ && !pads_->SdlPolls())
        world->WakeAt(Time::unscaledTime + milliseconds / 1000.0);
    return true;
}

SdlPlatform::~SdlPlatform() {
    rumble_.reset();
    audio_.reset();
    if (pads_) pads_->Close();
    if (renderer_.renderer) {
        RendererHandle::Retire(renderer_);
        SDL_DestroyRenderer(renderer_.renderer);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlPlatform::SetIcon() {
    // A page's icon is the page's own (SDL sets none on a canvas): no decode for nothing.
    if (options_.iconFile.empty() || BrowserCanvas()) return;
    std::string error;
    SDL_Surface* icon = PngCodec::Load(options_.iconFile, error);
    if (!icon) {
        Log::Warning(
            fmt::format("The window icon {} cannot be read: {}", options_.iconFile, error));
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlPlatform::ChooseRenderer() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string video = driver ? driver : "";
    bool software = options_.renderer == RendererChoice::Software;
    if (options_.renderer == RendererChoice::Auto) {
        if (video == "offscreen" || video == "dummy") {
            software = true;
            rendererReason_ = "no display";
        } else if (!BrowserCanvas() && !HasRenderNode()) {
            // Without a GPU device any OpenGL would be a CPU rasteriser that costs far more memory
            // and start-up time than SDL's own software renderer.
            software = true;
            rendererReason_ = "no GPU device";
        }
    }
    SDL_Renderer* r = nullptr;
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        r = SDL_CreateRenderer(window_, -1, flags);
        if (r) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(r, &info);
            const std::string name = info.name;
            const std::string gl = name.rfind("opengl", 0) == 0 ? GlRendererString() : "";
            if (gl.find("llvmpipe") != std::string::npos ||
                gl.find("softpipe") != std::string::npos) {
                SDL_DestroyRenderer(r);
                r = nullptr;
                rendererReason_ = fmt::format("the OpenGL renderer is a software one ({})", gl);
            } else {
                rendererName_ = name;
                vsyncActive_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                if (rendererReason_.empty()) rendererReason_ = gl.empty() ? "accelerated" : gl;
            }
        } else {
            rendererReason_ = fmt::format("no accelerated renderer ({})", SDL_GetError());
        }
    }
    if (!r) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!r) {
            error_ = fmt::format("SDL cannot make a renderer: {}", SDL_GetError());
            return;
        }
        rendererName_ = "software";
        vsyncActive_ = false;
        if (rendererReason_.empty()) rendererReason_ = "asked for";
    }
    renderer_ = RendererHandle::Register(r);
    Log::Info(fmt::format("Renderer: {} ({})", rendererName_, rendererReason_));
}

void SdlPlatform::UpdateViewport() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.renderer, &ow, &oh);
    output_ = {ow, oh};
    const double aspect = static_cast<double>(options_.logicalSize.x) / options_.logicalSize.y;
    int w = ow, h = static_cast<int>(ow / aspect + 0.5);
    if (h > oh) {
        h = oh;
        w = static_cast<int>(oh * aspect + 0.5);
    }
    viewport_ = {(ow - w) / 2, (oh - h) / 2, std::max(1, w), std::max(1, h)};
    dirty_ = true;
}

Vector2 SdlPlatform::ToScreen(float dx, float dy) const {
    return {dx - viewport_.x, static_cast<float>(viewport_.h) - (dy - viewport_.y)};
}

Vector2 SdlPlatform::FingerToScreen(const SDL_TouchFingerEvent& f) const {
    return ToScreen(f.x * output_.x, f.y * output_.y);
}

Vector2 SdlPlatform::WindowToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(output_.x) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(output_.y) / wh : 1.0f;
    return ToScreen((x + 0.5f) * sx, (y + 0.5f) * sy);
}

void SdlPlatform::SetFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    Audio().SetPaused(!focused);
    // The world forgets a pointer held when focus goes; a finger or button whose release never
    // arrives must not keep later touches out.
    if (!focused) {
        fingerId_ = -1;
        mouseDown_ = false;
    }
    dirty_ = true;
}

void SdlPlatform::HandleEvent(const SDL_Event& e, World& world) {
    if (pads_ && pads_->HandleEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            world.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    world.RequestQuit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateViewport();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    dirty_ = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                fingerId_ >= 0)
                break;
            mouseDown_ = true;
            Input::PointerPressed(WindowToScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerId_ >= 0) break;
            Input::PointerMoved(WindowToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown_)
                break;
            mouseDown_ = false;
            Input::PointerReleased(WindowToScreen(e.button.x, e.button.y));
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer until it lifts; other fingers are ignored.
            if (fingerId_ >= 0 || mouseDown_) break;
            fingerId_ = static_cast<long long>(e.tfinger.fingerId);
            Input::PointerPressed(FingerToScreen(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            Input::PointerMoved(FingerToScreen(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != fingerId_) break;
            fingerId_ = -1;
            Input::PointerReleased(FingerToScreen(e.tfinger));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyPressed(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None) Input::KeyReleased(k);
            break;
        default:
            break;
    }
}

void SdlPlatform::PollEvents(World& world) {
    frameStart_ = std::chrono::steady_clock::now();
    if (pads_) pads_->Update();
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, world);
}

double SdlPlatform::FrameDelta() {
    if (options_.fixedFrameTime > 0) return options_.fixedFrameTime;
    const auto now = std::chrono::steady_clock::now();
    double dt = 1.0 / (options_.targetFps > 0 ? options_.targetFps : 60.0);
    if (started_) dt = std::chrono::duration<double>(now - lastFrame_).count();
    started_ = true;
    lastFrame_ = now;
    return dt;
}

Vector2Int SdlPlatform::ScreenSize() const {
    return {viewport_.w, viewport_.h};
}

AudioBackend& SdlPlatform::Audio() {
    if (audio_) return *audio_;
    if (!silent_) silent_ = std::make_unique<RecordingAudioBackend>(false);
    return *silent_;
}

bool SdlPlatform::CanRunThreads() const {
    return !BrowserCanvas();
}

bool SdlPlatform::OpenURL(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

Platform::Shared SdlPlatform::ShareText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    return ShareInBrowser(text);
#endif
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning(fmt::format("Could not copy to the clipboard: {}", SDL_GetError()));
        return Shared::Not;
    }
    return Shared::Copied;
}

void SdlPlatform::Render(World& world) {
    if (!Ok()) return;
    // Copies of new sizes are made only while a scene loads and comes to rest; later frames
    // draw a size without a copy scaled from the nearest one.
    Texture::SetMakingCopies(ResourceFiles::Loading() || copiesOpen_);
    Texture::BeginDrawPass();
    // Nothing drawn changed since the shown frame: not even the draw list is needed.
    const bool unchanged = !dirty_ && DrawChanges::Stamp() == shownStamp_;
    if (unchanged && !verifySkips_) {
        ShowAgainOrSkip();
        return;
    }
    shownStamp_ = DrawChanges::Stamp();
    FrameBuilder::Build(world, ScreenSize(), {}, list_);
    const std::uint64_t hash = list_.Hash();
    if (unchanged && hash != lastHash_) redrawCheck_.ReportUnmarked();
    if (!dirty_ && hash == lastHash_) {
        ShowAgainOrSkip();
        return;
    }
    SDL_Renderer* r = renderer_.renderer;
    int ax, ay, aw, ah;
    // The software renderer draws into the window's own pixels, which stay between frames: a move
    // or a label change then costs its area, not the whole screen.
    if (renderer_.software && !dirty_ && ChangedArea(ax, ay, aw, ah)) {
        GameAreaViewport area(r, viewport_);
        DrawExecutor::ExecuteArea(list_, renderer_, ax, ay, aw, ah);
        ++partialFrames_;
    } else {
        DrawWhole();
    }
    RememberShown();
    SDL_RenderPresent(r);
    presented_ = true;
    if (copiesClosing_) {
        // A full frame at rest: its sizes are the scene's.
        copiesOpen_ = copiesClosing_ = false;
        const auto settleStart = std::chrono::steady_clock::now();
        Texture::SetMakingCopies(false);
        const int dropped = Texture::KeepOnlyDrawnSizes(renderer_);
        const int made = Texture::PrepareLikeSized(renderer_);
        const int standIns = Texture::PrepareStandIns(renderer_);
        const std::size_t pixels = Texture::LetPixelsGoWhereCopied(renderer_);
        ReturnFreedMemory();
        Log::Verbose(fmt::format(
            "Renderer copies settled in {:.1f} ms: {} passing sizes let go, {} made for sprites "
            "of the same size, {} for sprites not drawn yet, {} KiB of decoded pixels let go",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                      settleStart)
                .count(),
            dropped, made, standIns, pixels / 1024));
    }
    lastHash_ = hash;
    dirty_ = false;
    ++framesDrawn_;
    if (framesDrawn_ - drawnAtLastTrim_ >= kFramesBetweenReturns) {
        drawnAtLastTrim_ = framesDrawn_;
        ReturnFreedMemory();
    }
}

void SdlPlatform::DrawWhole() {
    SDL_Renderer* r = renderer_.renderer;
    SDL_RenderSetViewport(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // the letterbox bars
    GameAreaViewport area(r, viewport_);
    DrawExecutor::Execute(list_, renderer_);
}

// A display keeps its full rate only while frames keep coming: a phone lowers its refresh rate
// and its touch sampling once an app stops presenting, and the next move then waits for a slow
// slot. So a frame that the loop runs in its slot (a finger is held, or something animates)
// presents even when its picture did not change; only a frame after which the loop may sleep
// presents nothing. The browser runs every frame at the display's rate whatever is drawn.
void SdlPlatform::ShowAgainOrSkip() {
    ++framesSkipped_;
    if (!inSlots_ || !focused_ || BrowserCanvas()) return;
    // The software renderer's pixels stay after presenting; a swapped back buffer holds no
    // picture, so there the shown frame's list is drawn again (not built again).
    if (!renderer_.software) DrawWhole();
    SDL_RenderPresent(renderer_.renderer);
    reshown_ = true;
    ++framesReshown_;
}

RenderTexture SdlPlatform::Capture(World& world) {
    RenderTexture image(viewport_.w, viewport_.h);
    if (!Ok()) return image;
    FrameBuilder::Build(world, ScreenSize(), {}, list_);
    SDL_Renderer* r = renderer_.renderer;
    {
        GameAreaViewport inside(r, viewport_);
        DrawExecutor::Execute(list_, renderer_);
        // Reading inside the viewport: the rectangle is relative to it.
        const SDL_Rect area{0, 0, viewport_.w, viewport_.h};
        SDL_RenderReadPixels(r, &area, SDL_PIXELFORMAT_RGBA32, image.MutablePixels().data(),
                             viewport_.w * 4);
    }
    RememberShown();
    SDL_RenderPresent(r);
    lastHash_ = list_.Hash();
    shownStamp_ = DrawChanges::Stamp();
    dirty_ = false;
    return image;
}

RenderTexture SdlPlatform::ReadShown() {
    RenderTexture image(viewport_.w, viewport_.h);
    if (!Ok()) return image;
    GameAreaViewport inside(renderer_.renderer, viewport_);
    const SDL_Rect area{0, 0, viewport_.w, viewport_.h};
    SDL_RenderReadPixels(renderer_.renderer, &area, SDL_PIXELFORMAT_RGBA32,
                         image.MutablePixels().data(), viewport_.w * 4);
    return image;
}

void SdlPlatform::RememberShown() {
    shownQuads_ = list_.quads;
    shownSerials_.resize(shownQuads_.size());
    for (std::size_t i = 0; i < shownQuads_.size(); ++i)
        shownSerials_[i] = shownQuads_[i].texture ? shownQuads_[i].texture->Serial() : 0;
    shownClear_ = list_.clearColor;
}

bool SdlPlatform::ChangedArea(int& ax, int& ay, int& aw, int& ah) const {
    if (!(list_.clearColor == shownClear_)) return false;
    // Quads compared by index: a pixel outside every quad that differs (old or new) is covered
    // by the same quads in the same order as before, so it keeps its colour.
    int x0 = viewport_.w, y0 = viewport_.h, x1 = 0, y1 = 0;
    auto grow = [&](const DrawQuad& q) {
        int a, b, c, d;
        DrawExecutor::Bounds(q, a, b, c, d);
        x0 = std::min(x0, a);
        y0 = std::min(y0, b);
        x1 = std::max(x1, c);
        y1 = std::max(y1, d);
    };
    const std::size_t n = std::max(list_.quads.size(), shownQuads_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool inNew = i < list_.quads.size(), inOld = i < shownQuads_.size();
        if (inNew && inOld) {
            const DrawQuad& a = list_.quads[i];
            const DrawQuad& b = shownQuads_[i];
            const std::uint64_t serial = a.texture ? a.texture->Serial() : 0;
            if (serial == shownSerials_[i] && a.pos == b.pos && a.uv == b.uv && a.color == b.color)
                continue;
        }
        if (inNew) grow(list_.quads[i]);
        if (inOld) grow(shownQuads_[i]);
    }
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, viewport_.w);
    y1 = std::min(y1, viewport_.h);
    if (x1 <= x0 || y1 <= y0) {
        x0 = y0 = 0;
        x1 = y1 = 1;  // nothing visible changed (off-screen quads): a token redraw
    }
    // Most of the screen changed: one full redraw is cheaper than a clipped one.
    if (static_cast<long>(x1 - x0) * (y1 - y0) >
        static_cast<long>(viewport_.w) * viewport_.h * 3 / 4)
        return false;
    ax = x0;
    ay = y0;
    aw = x1 - x0;
    ah = y1 - y0;
    return true;
}

bool SdlPlatform::SceneLoaded(World&) {
    // A browser shows a frame when the frame's call returns, so what is made ready here would
    // hold the load's first picture back: it waits for the end of the next frame.
    if (BrowserCanvas() && !loadFrameShown_) {
        loadFrameShown_ = true;
        return false;
    }
    loadFrameShown_ = false;
    // What the first frame did not need: the window's icon (a decode, and a large property for
    // the window system) and the pads' scan of the input devices.
    if (!firstLoadDone_) {
        firstLoadDone_ = true;
        SetIcon();
        if (pads_) pads_->Open();
    }
    if (audio_)
        for (AudioClip* clip : AudioClip::All()) audio_->Prepare(*clip);
    copiesOpen_ = true;
    copiesClosing_ = false;
    copyWindowFrames_ = 0;
    return true;
}

void SdlPlatform::Pace(double idleSeconds) {
    // The world allows no wait (a pointer held, something animating): the next frame comes in
    // the next slot. A timer due soon is no reason to present.
    inSlots_ = idleSeconds <= 0;
    if (copiesOpen_ && !copiesClosing_ &&
        (idleSeconds > 0 || ++copyWindowFrames_ >= kCopyWindowFrames)) {
        // The next frame draws everything once, at rest, without waiting.
        copiesClosing_ = true;
        dirty_ = true;
        presented_ = reshown_ = false;
        return;
    }
    const bool presented = presented_, reshown = reshown_;
    presented_ = reshown_ = false;
    // Nothing playing: the sound device stops mixing until the next play; the wait below ends
    // when the last sound does, so that happens even on a still screen.
    if (audio_) {
        audio_->PauseWhenSilent();
        idleSeconds = std::min(idleSeconds, audio_->SecondsUntilSilent());
    }
    if (options_.targetFps <= 0) return;
    using Clock = std::chrono::steady_clock;
    const double slotSeconds = 1.0 / options_.targetFps;
    if (!presented && idleSeconds > slotSeconds && options_.fixedFrameTime <= 0) {
        // A still screen: sleep in the event queue until input comes or the world's next timer
        // is due (with none, until input), instead of waking for every frame slot.
        const double left =
            idleSeconds - std::chrono::duration<double>(Clock::now() - frameStart_).count();
        if (left > 0.001) {
            // The first sleep after drawing: hand back what the busy frames freed.
            if (framesDrawn_ != drawnAtLastTrim_) {
                drawnAtLastTrim_ = framesDrawn_;
                ReturnFreedMemory();
            }
            ++idleWaits_;
            constexpr double kLongestTimeout = 24.0 * 3600;
            if (left >= kLongestTimeout)
                SDL_WaitEvent(nullptr);
            else
                SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
        }
        return;
    }
    if (vsyncActive_ && (presented || reshown)) return;
    // Vsync paces only frames that present; a skipped frame (or a software renderer) sleeps the
    // rest of its slot instead of spinning. A frame that presented nothing and waits for a timer
    // due within the slot (or a still wait that SDL ended a little early: it counts whole
    // milliseconds) wakes when the timer is due, not a slot late.
    const double wait = !presented && !reshown && idleSeconds > 0
                            ? std::min(idleSeconds, slotSeconds)
                            : slotSeconds;
    const auto due = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(wait));
    if (due > Clock::now()) std::this_thread::sleep_until(due);
}

}  // namespace Engine
