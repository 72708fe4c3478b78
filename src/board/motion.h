// Whether the player asked for less movement on screen. Effects then appear and go in place
// instead of rising, counting up, pulsing or nudging; what they tell stays the same.
#pragma once

namespace Motion {

// True when movement is to be kept to a minimum: the player's reduced-motion setting or the
// REDUCED_MOTION preset flag. Read every time, so a change applies at once.
bool Reduced();
// Overrides the preset flag (tests); ClearOverride goes back to the flag.
void SetReducedOverride(bool reduced);
void ClearOverride();

}  // namespace Motion
