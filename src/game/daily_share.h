// The text a daily game's result is shared as: the game's name, the date, the score, the rows
// broken, the best chain and whether the continue was used, and practice when it was. Nothing in
// it tells the rows, so it spoils the day's board for no one.
#pragma once

#include <string>

#include "game/daily_game.h"

namespace DailyShare {

// "Slidefall daily 2027-03-01\nScore 160 · 12 rows · best chain 3 · no continue"
std::string Text(const DailyGame::Result& result, const std::string& gameName);

}  // namespace DailyShare
