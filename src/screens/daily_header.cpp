#include "screens/daily_header.h"

#include "game/daily_game.h"

namespace MyGame {

void DailyHeader::Fields(Engine::FieldVisitor& f) {
    f("_txtDate", _txtDate);
    f("_txtBestCaption", _txtBestCaption);
}

std::string DailyHeader::DateLine() {
    const auto& daily = DailyGame::Running();
    if (!daily) return "";
    return "DAILY " + daily->date.ToString() + (daily->counted ? "" : " · PRACTICE");
}

void DailyHeader::OnEnable() {
    Component::OnEnable();
    // The game of a play scene is chosen before the scene is made, and stays its game.
    if (_txtDate) _txtDate->SetText(DateLine());
    if (_txtBestCaption) _txtBestCaption->SetText(DailyGame::Running() ? "DAILY BEST" : "BEST");
}

}  // namespace MyGame
