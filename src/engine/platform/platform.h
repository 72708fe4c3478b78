// The platform under the engine: events, the clock, drawing, pacing, sound. The SDL backend is the
// real one; the headless backend runs the same engine with a fixed frame time and no window.
#pragma once

#include <string>

#include "engine/math/vector.h"

namespace Engine {

class AudioBackend;
class World;

class Platform {
  public:
    virtual ~Platform() = default;
    // Step (1): feeds this frame's events into Input (after Input::BeginFrame) and may request
    // quit.
    virtual void PollEvents(World& world) = 0;
    // Step (2): real seconds since the previous frame (a fixed value when headless).
    virtual double FrameDelta() = 0;
    // Step (10): draws the world; headless draws nothing.
    virtual void Render(World&) {}
    // Step (13): waits for the next frame (vsync or sleep); headless returns at once. When the
    // frame drew nothing, the world allows waiting up to `idleSeconds` for an event instead.
    virtual void Pace(double idleSeconds) { (void)idleSeconds; }
    // At the end of the first frame of a scene load: makes ready what the scene's frames will
    // draw and play (sounds decoded, streams opened, the renderer's copies). False: not yet; it is
    // asked again at the end of the next frame, and the load goes on until then.
    virtual bool SceneLoaded(World&) { return true; }
    // The screen (window drawable) size in pixels.
    virtual Vector2Int ScreenSize() const = 0;
    virtual AudioBackend& Audio() = 0;
    // Opens a checked URL in the system browser / store; false when it cannot.
    virtual bool OpenURL(const std::string&) { return false; }
    // How a shared text went: nowhere, onto the clipboard, or into the system's share sheet.
    enum class Shared { Not, Copied, SheetShown };
    // Hands a short text to the player's other apps: the share sheet where the platform has one,
    // else the clipboard.
    virtual Shared ShareText(const std::string&) { return Shared::Not; }
    virtual bool IsHeadless() const { return false; }
    // Whether the app is in the foreground; the world freezes the game clock while it is not.
    virtual bool HasFocus() const { return true; }
    // Vibrates the device or the game controller at `strength` (0..1) for `milliseconds`; false
    // when there is nothing that vibrates.
    virtual bool Rumble(float /*strength*/, int /*milliseconds*/) { return false; }
    // Whether the engine may start threads of its own (the saves' writer). A build without
    // threads writes its saves on the frame instead; it may also want Prefs::SetAfterWrite.
    virtual bool CanRunThreads() const { return true; }
};

}  // namespace Engine
