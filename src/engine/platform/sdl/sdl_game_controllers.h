// Game controllers through SDL's game controller layer: pads are opened as they are plugged in and
// closed as they go, their buttons and d-pad feed Input's pad buttons, and the left stick pushed
// past half way acts as the d-pad. (Rumble is the platform's vibration, which finds a pad itself.)
#pragma once

#include <SDL.h>

#include <array>
#include <map>

namespace Engine {

class SdlGameControllers {
  public:
    // Starts SDL's game controller layer; false (and no pads) when it cannot.
    bool Open();
    // Closes every pad and the layer.
    void Close();
    // Takes the controller events of `e`; false for any other event.
    bool HandleEvent(const SDL_Event& e);

  private:
    void Add(int deviceIndex);
    void Remove(SDL_JoystickID id);
    void Axis(const SDL_ControllerAxisEvent& e);

    bool open_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // The stick's current d-pad direction per axis: -1, 0 or +1.
    std::array<int, 2> stick_{};
};

}  // namespace Engine
