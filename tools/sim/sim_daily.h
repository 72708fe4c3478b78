// The simulator's daily games (--daily): every game is the daily game of one date, and the bots'
// report shows the rows each game was dealt before its first move, so that runs with different
// seeds (different moves) can be compared headlessly.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "board/daily_date.h"
#include "sim_game.h"

namespace SimDaily {

// Every game of the process is the daily game of `date`.
void Keep(const DailyDate& date);
// The game in play is over; the next load of the play scene is a fresh daily game.
void NextGame();

class RowsSeen {
  public:
    // Takes the rows of game `game` once, at its first stop before a move: the board the opening
    // left and the rows that will rise next.
    void See(int game, SimGame::Sim::Scene& s);
    // {"date", "derivation", "openingBoard", "nextRows", "sameRowsEveryGame"}
    nlohmann::json Report(const DailyDate& date) const;

  private:
    std::vector<nlohmann::json> games_;
};

}  // namespace SimDaily
