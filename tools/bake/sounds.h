// Synthesises the game's sound effects and its music loop into Audio/.
#pragma once

#include "output.h"

namespace Bake {

// Writes every sound under Audio/.
void BakeSounds(Output& output);

}  // namespace Bake
