/*
 * Formats a daily result as two lines: name, date and practice mark, then the figures, where 1
 * gives "1 row" and 0 "0 rows".
 */
#include "game/daily_share.h"

#include <fmt/format.h>

namespace DailyShare {

std::string Text(const DailyGame::Result& r, const std::string& gameName) {
    return fmt::format("{} daily {}{}\nScore {} · {} {} · best chain {} · {}", gameName,
                       r.date.ToString(), r.counted ? "" : " (practice)", r.score, r.rowsBroken,
                       r.rowsBroken == 1 ? "row" : "rows", r.bestChain,
                       r.continueUsed ? "continue used" : "no continue");
}

}  // namespace DailyShare
