// The statistics card, reached from the pause card and the game-over card: the stored figures in
// a table of labels and values, brought up to date each time it shows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

struct Statistics;

namespace MyGame {

class StatisticsPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _txtLabels and _txtValues.
    void Fields(Engine::FieldVisitor& f) override;
    // Counts the game in play up to now, fills the table and shows the card.
    void Show(bool animate, Callback completed) override;

    // The table's rows in order: label and value as the card shows them.
    static std::vector<std::pair<std::string, std::string>> Rows(const Statistics& stats);
    // Seconds as the card shows a time: "45 s", "12 min", "3 h 05 min".
    static std::string FormatDuration(double seconds);

    // The label and the value text of each row of Rows(), in its order.
    std::vector<Engine::Ref<Engine::Text>> _txtLabels;
    std::vector<Engine::Ref<Engine::Text>> _txtValues;
};

}  // namespace MyGame
