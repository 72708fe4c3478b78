// Vibration through SDL: the device's haptic motor on a phone, else the rumble of the first game
// controller (desktop), else nothing. Devices are looked for at the first rumble
// and again while none is found, so a controller plugged in later is used.
#pragma once

struct _SDL_Haptic;
struct _SDL_GameController;

namespace Engine {

class SdlRumble {
  public:
    SdlRumble() = default;
    ~SdlRumble();
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    // Vibrates at `strength` (0..1) for `milliseconds`; false when there is nothing to vibrate.
    bool Rumble(float strength, int milliseconds);

  private:
    bool Open();

    bool initialized_ = false;
    _SDL_Haptic* haptic_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace Engine
