// The simulator's script mode: a board read from a text file, then each move made through the real
// input path, with what it broke, the sounds, the score and the board after it, as JSON.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim_bots.h"

// Plays `moves` on the board of `boardFile` and prints the report; the exit status.
int RunScript(const std::string& boardFile, const std::vector<SimMove>& moves, std::uint32_t seed);
