/*
 * Hands the date and the end of a game on to DailyGame, and keeps a snapshot of each game's
 * opening. See adds the snapshots while games are played. Report then compares them all with the
 * first.
 */
#include "sim_daily.h"

#include <algorithm>

#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/daily_rows.h"
#include "game/daily_game.h"

namespace SimDaily {

void Keep(const DailyDate& date) {
    DailyGame::KeepPlaying(date);
}

void NextGame() {
    DailyGame::Leave();
}

void RowsSeen::See(int game, SimGame::Sim::Scene& s) {
    // The count of snapshots is the next game expected: after game 0 is stored, 0 < 1 turns its
    // later calls away.
    if (game < static_cast<int>(games_.size())) return;
    nlohmann::json next = nlohmann::json::array();
    for (const auto& row : s.logic->RowProvider().Peek(10))
        next.push_back(BoardText::PrintRow(row));
    games_.push_back({{"openingBoard", SimGame::BoardLines(s.logic->ShapeController()->Grid())},
                      {"nextRows", next}});
}

nlohmann::json RowsSeen::Report(const DailyDate& date) const {
    nlohmann::json report = {{"date", date.ToString()}, {"derivation", DailyRows::Version}};
    if (games_.empty()) return report;
    report["openingBoard"] = games_.front()["openingBoard"];
    report["nextRows"] = games_.front()["nextRows"];
    // A single game counts as the same.
    report["sameRowsEveryGame"] = std::all_of(
        games_.begin(), games_.end(), [&](const nlohmann::json& g) { return g == games_.front(); });
    return report;
}

}  // namespace SimDaily
