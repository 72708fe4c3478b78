// Registers the screens' classes and their button handlers (called once by each program).
#pragma once

namespace MyGame {

// Registers the panels, managers, splash, loaders, ads manager, rating pieces and screenshot tool,
// and the click handlers the authored buttons call.
void RegisterScreensTypes();

}  // namespace MyGame
