/*
 * Turns keys and pad buttons into one snapshot of actions per frame, taken by whichever query
 * comes first. Later queries in that frame share the snapshot and its consumed marks, so Take
 * gives a press to the first handler that asks. Key mode is settled in the same reading, and a
 * frame without a query goes unread.
 */
#include "game/nav_input.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/input/input.h"

namespace NavInput {

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::PadButton;

// Count stands last in Action, so its value is the number of real actions; a new one goes ahead of
// it and needs a case in Down.
constexpr std::size_t kCount = static_cast<std::size_t>(Action::Count);

struct Frame {
    std::uint64_t frame = 0;  // Input::Frame() of the reads; 0 is before any frame
    std::array<bool, kCount> pressed{};
    std::array<bool, kCount> consumed{};
};
Frame state;
bool keyMode = false;

bool Down(Action a) {
    switch (a) {
        case Action::Up:
            return Input::GetKeyDown(KeyCode::Up) || Input::GetPadButtonDown(PadButton::Up);
        case Action::Down:
            return Input::GetKeyDown(KeyCode::Down) || Input::GetPadButtonDown(PadButton::Down);
        case Action::Left:
            return Input::GetKeyDown(KeyCode::Left) || Input::GetPadButtonDown(PadButton::Left);
        case Action::Right:
            return Input::GetKeyDown(KeyCode::Right) || Input::GetPadButtonDown(PadButton::Right);
        case Action::Confirm:
            return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
                   Input::GetPadButtonDown(PadButton::A);
        case Action::Back:
            // Escape is also what a phone's Back key arrives as.
            return Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(PadButton::B);
        case Action::Pause:
            return Input::GetKeyDown(KeyCode::P) || Input::GetPadButtonDown(PadButton::Start);
        case Action::Count:
            break;
    }
    return false;
}

// Reads this frame's input once, whoever asks first.
Frame& Current() {
    const std::uint64_t frame = Input::Frame();
    // A new frame number drops both arrays, so a consumed mark lasts for its own frame and an
    // unclaimed press is not carried over.
    if (state.frame != frame) {
        state = Frame{};
        state.frame = frame;
        bool any = false;
        for (std::size_t i = 0; i < kCount; ++i) {
            state.pressed[i] = Down(static_cast<Action>(i));
            any = any || state.pressed[i];
        }
        if (any) keyMode = true;
        // Tested after the keys, so a touch wins when both arrive in the same frame.
        if (Input::GetPointerDown()) keyMode = false;
    }
    return state;
}

}  // namespace

bool Pressed(Action a) {
    const Frame& f = Current();
    const auto i = static_cast<std::size_t>(a);
    return f.pressed[i] && !f.consumed[i];
}

void Consume(Action a) {
    Current().consumed[static_cast<std::size_t>(a)] = true;
}

bool Take(Action a) {
    if (!Pressed(a)) return false;
    Consume(a);
    return true;
}

bool KeyMode() {
    Current();
    return keyMode;
}

void Reset() {
    state = Frame{};
    keyMode = false;
}

}  // namespace NavInput
