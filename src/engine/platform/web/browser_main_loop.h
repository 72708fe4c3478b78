// The game in a browser tab: the browser calls for each frame (an animation frame) instead of the
// game looping, and the page tells the game when it is hidden or shown and when the player goes
// Back (a phone's Back gesture or the browser's back button).
#pragma once

namespace Engine {

class GameRunner;

// Hands the runner's frames to the browser and unwinds to it; never returns to the caller (what
// the caller holds on its stack stays alive: nothing is destroyed).
[[noreturn]] void RunInBrowser(GameRunner& runner);

}  // namespace Engine
