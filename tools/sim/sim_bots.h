// The simulator's players: a random pick among the legal moves, and the greedy pick of the move
// finder that the game's first-game hint uses as well.
#pragma once

#include <optional>

#include "board/move_finder.h"
#include "engine/core/random.h"

using SimMove = BoardMove;

inline std::optional<SimMove> RandomMove(const OccupancyGrid& grid, Engine::RandomState& random) {
    const auto moves = LegalMoves(grid);
    if (moves.empty()) return std::nullopt;
    return moves[static_cast<std::size_t>(random.Range(0, static_cast<int>(moves.size())))];
}
