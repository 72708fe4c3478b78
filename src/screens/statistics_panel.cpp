/*
 * Turns the stored statistics into pairs of text and writes them into the card's two columns. Show
 * has the running game counted, loads the whole set again, lets Rows format it and only then
 * brings up the card.
 */
#include "screens/statistics_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/world.h"
#include "game/statistics.h"
#include "game/statistics_keeper.h"

namespace MyGame {

void StatisticsPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_txtLabels", _txtLabels);
    f("_txtValues", _txtValues);
}

// Rounds to whole seconds first and drops the part minute after that: 59.6 gives "1 min", 119 also
// gives "1 min", and 11100 is 185 minutes, shown as "3 h 05 min". Negative times count as "0 s".
std::string StatisticsPanel::FormatDuration(double seconds) {
    const long total = std::lround(std::max(0.0, seconds));
    if (total < 60) return fmt::format("{} s", total);
    const long minutes = total / 60;
    if (minutes < 60) return fmt::format("{} min", minutes);
    return fmt::format("{} h {:02} min", minutes / 60, minutes % 60);
}

std::vector<std::pair<std::string, std::string>> StatisticsPanel::Rows(const Statistics& s) {
    return {
        {"Games played", std::to_string(s.gamesPlayed)},
        {"Rows broken", std::to_string(s.rowsBroken)},
        {"Best chain", std::to_string(s.bestChain)},
        {"Rainbow chains", std::to_string(s.rainbowChains)},
        // After a reset the figure is the statistics' own, not the play screen's best.
        {s.wasReset ? "Best since reset" : "Best score", std::to_string(s.bestScore)},
        {fmt::format("Average of last {}", Statistics::LastScoresKept),
         s.lastScores.empty() ? "-" : std::to_string(std::lround(s.AverageOfLastScores()))},
        {"Time played", FormatDuration(s.playSeconds)},
    };
}

void StatisticsPanel::Show(bool animate, Callback completed) {
    // Commit comes before Load, or the table would miss the game in play; without a keeper in the
    // scene the card shows what is stored.
    if (auto* keeper = Engine::World::Current().FindObjectOfType<StatisticsKeeper>())
        keeper->Commit();
    const auto rows = Rows(Statistics::Load());
    // Rows beyond the editor's texts are skipped, and so is a text that is not set.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i < _txtLabels.size() && _txtLabels[i]) _txtLabels[i]->SetText(rows[i].first);
        if (i < _txtValues.size() && _txtValues[i]) _txtValues[i]->SetText(rows[i].second);
    }
    Panel::Show(animate, std::move(completed));
}

}  // namespace MyGame
