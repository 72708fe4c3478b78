// Play without a touch screen: the arrow keys, Enter, Space, Escape and P, and a game controller's
// d-pad, stick and buttons, read as the few actions the game's screens understand. The first
// handler of an action in a frame consumes it, so one press never does two things.
#pragma once

namespace NavInput {

enum class Action { Up, Down, Left, Right, Confirm, Back, Pause, Count };

// Pressed this frame and not consumed yet.
bool Pressed(Action a);
// Marks an action of this frame as handled.
void Consume(Action a);
// Pressed() and, when true, Consume().
bool Take(Action a);
// Whether the player is playing with keys or a pad: from the first action until the next touch.
// Selections and focus rings are drawn only then.
bool KeyMode();
// Forgets the key mode (a new scene, tests).
void Reset();

}  // namespace NavInput
