#include "screens/daily_stats_line.h"

#include <fmt/format.h>

#include "game/daily_game.h"
#include "game/daily_records.h"

namespace MyGame {

void DailyStatsLine::Fields(Engine::FieldVisitor& f) {
    f("_txtLine", _txtLine);
}

std::string DailyStatsLine::Line() {
    const DailyRecords r = DailyRecords::Load();
    return fmt::format("Daily best {} · streak {} · longest {}", r.bestScore,
                       r.CurrentStreak(DailyGame::Today()), r.longestStreak);
}

void DailyStatsLine::OnEnable() {
    Component::OnEnable();
    // The card's object is switched on each time it shows: the line is as fresh as the table.
    if (_txtLine) _txtLine->SetText(Line());
}

}  // namespace MyGame
