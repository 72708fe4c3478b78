// Game controllers through SDL's game controller layer: pads are opened as they are plugged in and
// closed as they go, their buttons and d-pad feed Input's pad buttons, and the left stick pushed
// past half way acts as the d-pad. (Rumble is the platform's vibration, which finds a pad itself.)
//
// SDL would look for pads itself inside every event wait: every 3 s with none open, and at 1 kHz
// (a busy wait) with one open. Where a device watcher can stand in for that (Linux, with the
// input folder and every open pad's device file watched), the pads are read once per frame
// instead (Update), and the watcher wakes a sleeping main thread when a pad may have something
// new. Elsewhere, and while a pad's device file cannot be watched, SDL's own polling stays on.
#pragma once

#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/sdl/sdl_wake_event.h"

namespace Engine {

class PadDeviceWatcher;

class SdlGameControllers {
  public:
    // `deviceFolder`: where the system puts the input devices' nodes.
    explicit SdlGameControllers(std::string deviceFolder = "/dev/input");
    ~SdlGameControllers();
    SdlGameControllers(const SdlGameControllers&) = delete;
    SdlGameControllers& operator=(const SdlGameControllers&) = delete;

    // Starts SDL's game controller layer; false (and no pads) when it cannot.
    bool Open();
    // Closes every pad and the layer.
    void Close();
    // Once per frame, before its events are polled: reads the pads unless SDL does.
    void Update();
    // Takes the controller events of `e` (and the watcher's wakes); false for any other event.
    bool HandleEvent(const SDL_Event& e);
    // Whether SDL looks for pads in its event wait itself (no watcher, or a pad it cannot watch).
    bool SdlPolls() const { return sdlPolls_; }

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        bool watched = false;
    };
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    void Axis(const SDL_ControllerAxisEvent& e);
    void ChoosePolling();

    std::string deviceFolder_;
    bool open_ = false;
    bool sdlPolls_ = true;
    SdlWakeEvent wake_;
    std::unique_ptr<PadDeviceWatcher> watcher_;
    std::map<SDL_JoystickID, Pad> pads_;
    // The stick's current d-pad direction per axis: -1, 0 or +1.
    std::array<int, 2> stick_{};
};

}  // namespace Engine
