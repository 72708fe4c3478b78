// A small consistent saved game for the 8 x 10 board: a bar and a rainbow at the bottom, a gap in
// the waiting row.
#pragma once

#include "board/shape_info.h"
#include "game/saved_game.h"

namespace GameTest {

inline SavedGame SmallGame() {
    SavedGame g;
    g.columns = 8;
    g.rows = 10;
    g.shapes = {{{3, 1}, 0, 0}, {{2, 7}, 4, 0}, {{1, 2}, 4, 1}};
    g.next = {{{2, 3}, 0}, {{1, ShapeInfo::EmptyColor}, 2}, {{4, 5}, 3}, {{1, 6}, 7}};
    g.score = 24;
    g.random = {1, 2, 3, 4};
    return g;
}

}  // namespace GameTest
