/*
 * Turns backend events into held states, which last until release, and edges, which last one
 * frame. BeginFrame must run before a frame's events are fed in, or it would wipe their edges.
 */
#include "engine/input/input.h"

namespace Engine {

void Input::BeginFrame() {
    pointerDown_ = pointerUp_ = false;
    keysDown_.fill(false);
    padDown_.fill(false);
    ++frame_;
}

void Input::PointerPressed(Vector2 screen) {
    pointerPosition_ = screen;
    if (!pointerHeld_ && !pointerDown_) {
        // The first press of a frame is the one the frame reports, wherever the pointer goes next.
        pointerDown_ = true;
        pressPosition_ = screen;
    }
    pointerHeld_ = true;
}

void Input::PointerMoved(Vector2 screen) {
    pointerPosition_ = screen;
}

void Input::PointerReleased(Vector2 screen) {
    pointerPosition_ = screen;
    // A release with no press held, such as one arriving after Cancel, reports no edge.
    if (pointerHeld_) pointerUp_ = true;
    pointerHeld_ = false;
}

void Input::KeyPressed(KeyCode k) {
    auto i = static_cast<std::size_t>(k);
    // Repeated press events for a key already held raise no new edge.
    if (!keysHeld_[i]) keysDown_[i] = true;
    keysHeld_[i] = true;
}

void Input::KeyReleased(KeyCode k) {
    // keysDown_ stays set, so a key tapped and released within one frame still reads as pressed.
    keysHeld_[static_cast<std::size_t>(k)] = false;
}

void Input::PadPressed(PadButton b) {
    auto i = static_cast<std::size_t>(b);
    if (!padHeld_[i]) padDown_[i] = true;
    padHeld_[i] = true;
}

void Input::PadReleased(PadButton b) {
    padHeld_[static_cast<std::size_t>(b)] = false;
}

void Input::Cancel() {
    pointerDown_ = pointerUp_ = pointerHeld_ = false;
    keysDown_.fill(false);
    keysHeld_.fill(false);
    padDown_.fill(false);
    padHeld_.fill(false);
}

void Input::Reset() {
    Cancel();
    pointerPosition_ = pressPosition_ = {};
    padCount_ = 0;
}

}  // namespace Engine
