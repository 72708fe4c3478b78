// The primary pointer (left mouse button or first touch), keyboard keys and game controller
// buttons, as the game reads them each frame. Screen coordinates are pixels with the origin at the
// bottom left and y up. Every connected controller feeds the same buttons; the left stick arrives
// as the d-pad.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/vector.h"

namespace Engine {

enum class KeyCode : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    Count
};

// A game controller's buttons in the usual layout: A below, B right; Up..Right the d-pad.
enum class PadButton : std::uint8_t { A, B, X, Y, Start, Back, Up, Down, Left, Right, Count };

class Input {
  public:
    // The game's side.
    static bool GetPointerDown() { return pointerDown_; }  // pressed this frame
    static bool GetPointerUp() { return pointerUp_; }      // released this frame
    static bool GetPointer() { return pointerHeld_; }  // held (also in the frame it was pressed)
    static Vector2 PointerPosition() { return pointerPosition_; }
    // Where the pointer went down, in the frame it was pressed (also when it moved or was released
    // within that frame); the current position otherwise.
    static Vector2 PointerPressPosition() {
        return pointerDown_ ? pressPosition_ : pointerPosition_;
    }
    static bool GetKeyDown(KeyCode k) { return keysDown_[static_cast<std::size_t>(k)]; }
    static bool GetKey(KeyCode k) { return keysHeld_[static_cast<std::size_t>(k)]; }
    static bool GetPadButtonDown(PadButton b) { return padDown_[static_cast<std::size_t>(b)]; }
    static bool GetPadButton(PadButton b) { return padHeld_[static_cast<std::size_t>(b)]; }
    // Controllers connected now.
    static int PadCount() { return padCount_; }
    // Input frames begun since the process started (never reset): tells one frame's reads
    // from the next.
    static std::uint64_t Frame() { return frame_; }

    // The backend's side: BeginFrame clears the per-frame edges, then events are fed in.
    static void BeginFrame();
    static void PointerPressed(Vector2 screen);
    static void PointerMoved(Vector2 screen);
    static void PointerReleased(Vector2 screen);
    static void KeyPressed(KeyCode k);
    static void KeyReleased(KeyCode k);
    static void PadPressed(PadButton b);
    static void PadReleased(PadButton b);
    static void SetPadCount(int count) { padCount_ = count; }
    static void Reset();
    // Forgets the pointer and the keys without a release: nothing held, nothing pressed or
    // released this frame. The position stays. Used while the app has no focus.
    static void Cancel();

  private:
    static inline bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
    static inline Vector2 pointerPosition_, pressPosition_;
    static inline std::array<bool, static_cast<std::size_t>(KeyCode::Count)> keysDown_{},
        keysHeld_{};
    static inline std::array<bool, static_cast<std::size_t>(PadButton::Count)> padDown_{},
        padHeld_{};
    static inline int padCount_ = 0;
    static inline std::uint64_t frame_ = 0;
};

}  // namespace Engine
