// Loading every data file of the game up front, for the tools: the game reads most of its content
// on first use, so a damaged preset would otherwise first show up in the middle of a game.
#pragma once

namespace Slidefall {
// Loads every data asset (presets, the shape catalogue, settings, value records), every template
// and the settings file, and parses every scene of the build settings; bad data is logged as usual.
void LoadContentUpFront();
}  // namespace Slidefall
