// Registers every module's classes in the engine's type catalogue (safe to call more than once).
#pragma once

namespace Slidefall {
void RegisterAllTypes();
// Creates the start-up service objects before the first scene (the game and the tools call it).
void CreateStartupObjects();
}  // namespace Slidefall
