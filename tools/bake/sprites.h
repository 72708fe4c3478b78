// Draws the game's sprites into Sprites/: shapes, tiles, particles, effects, markers, UI, icon.
#pragma once

#include "output.h"

namespace Bake {

// Writes every sprite under Sprites/.
void BakeSprites(Output& output);

// The app icon at 512 px (also Sprites/Icon/app_icon.png).
Image AppIcon();

// The side of Sprites/Icon/window_icon.png, the app icon the game window shows.
constexpr int kWindowIconSize = 128;

}  // namespace Bake
