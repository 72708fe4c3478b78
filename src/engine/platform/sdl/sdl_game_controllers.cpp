#include "engine/platform/sdl/sdl_game_controllers.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/pad_device_watcher.h"

namespace Engine {

namespace {

// The stick counts as pushed past these fractions of its travel, and as let go below the second,
// so a thumb resting near the line does not chatter.
constexpr float kPress = 0.5f, kRelease = 0.3f;

// Leaves `out` untouched when it returns false, so the caller must check the result before reading
// it.
bool MapButton(Uint8 b, PadButton& out) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::Up;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::Down;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::Left;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::Right;
            return true;
        default:
            return false;
    }
}

}  // namespace

SdlGameControllers::SdlGameControllers(std::string deviceFolder)
    : deviceFolder_(std::move(deviceFolder)) {}

SdlGameControllers::~SdlGameControllers() {
    Close();
}

bool SdlGameControllers::Open() {
    if (open_) return true;
    if (wake_.Register()) {
        watcher_ = std::make_unique<PadDeviceWatcher>([this] { wake_.Post(); });
        if (!watcher_->Start(deviceFolder_)) watcher_.reset();
    }
    // Chosen before SDL's joystick layer starts, so its first wait already knows.
    ChoosePolling();
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Game controllers are unavailable: ") + SDL_GetError());
        watcher_.reset();
        return false;
    }
    open_ = true;
    // Pads already plugged in arrive as device-added events as well.
    return true;
}

void SdlGameControllers::Close() {
    // The watcher's thread ends first: it posts to the queue the layer below belongs to.
    watcher_.reset();
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    Input::SetPadCount(0);
    if (open_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS);
    }
    open_ = false;
}

void SdlGameControllers::Update() {
    if (!open_) return;
    // Rearmed before the read: input that comes during it wakes the next wait.
    wake_.Rearm();
    if (!sdlPolls_) SDL_GameControllerUpdate();
}

void SdlGameControllers::ChoosePolling() {
    bool all = watcher_ != nullptr;
    for (const auto& [id, pad] : pads_) all = all && pad.watched;
    sdlPolls_ = !all;
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, sdlPolls_ ? "1" : "0");
    // A player's own setting of the hint (the environment) outranks ours.
    sdlPolls_ = SDL_GetHintBoolean(SDL_HINT_AUTO_UPDATE_JOYSTICKS, SDL_TRUE) == SDL_TRUE;
}

bool SdlGameControllers::HandleEvent(const SDL_Event& e) {
    if (wake_.Is(e)) return true;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            Add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            if (MapButton(e.cbutton.button, b)) {
                if (e.type == SDL_CONTROLLERBUTTONDOWN)
                    Input::PadPressed(b);
                else
                    Input::PadReleased(b);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis);
            return true;
        default:
            return false;
    }
}

void SdlGameControllers::Add(int deviceIndex) {
    if (!open_ || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // opened twice: the start-up list and its event
        return;
    }
    const char* path = SDL_JoystickPath(SDL_GameControllerGetJoystick(pad));
    const bool watched = watcher_ && path && watcher_->Watch(id, path);
    pads_[id] = Pad{pad, watched};
    ChoosePolling();
    Input::SetPadCount(static_cast<int>(pads_.size()));
    const char* name = SDL_GameControllerName(pad);
    Log::Info(
        std::string("Game controller connected: ") + (name ? name : "unnamed") +
        (watched || !watcher_ ? "" : " (its device cannot be watched: SDL polls for its input)"));
}

void SdlGameControllers::Remove(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (watcher_) watcher_->Unwatch(id);
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    ChoosePolling();
    Input::SetPadCount(static_cast<int>(pads_.size()));
    if (pads_.empty()) {
        // A pad pulled out mid-press must not leave a button held.
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            Input::PadReleased(static_cast<PadButton>(b));
        stick_ = {};
    }
}

void SdlGameControllers::Axis(const SDL_ControllerAxisEvent& e) {
    int axis = -1;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) axis = 0;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) axis = 1;
    if (axis < 0) return;
    const float v = static_cast<float>(e.value) / 32767.0f;
    int& dir = stick_[static_cast<std::size_t>(axis)];
    int next = dir;
    // Between the two limits the old direction stands: a value of 16384 (just over 0.5) presses,
    // falling to 13000 (about 0.4) keeps it held, and 9000 (about 0.27) lets go.
    if (std::abs(v) >= kPress)
        next = v > 0 ? 1 : -1;
    else if (std::abs(v) < kRelease)
        next = 0;
    // Motion events keep coming while the stick moves, so only a change of direction reaches
    // Input.
    if (next == dir) return;
    // SDL's y grows downwards: pushing the stick up is negative.
    const PadButton negative = axis == 0 ? PadButton::Left : PadButton::Up;
    const PadButton positive = axis == 0 ? PadButton::Right : PadButton::Down;
    // A fast flick can go from -1 to 1 with no event near the centre; the old direction is then
    // released before the new one is pressed.
    if (dir != 0) Input::PadReleased(dir < 0 ? negative : positive);
    if (next != 0) Input::PadPressed(next < 0 ? negative : positive);
    dir = next;
}

}  // namespace Engine
