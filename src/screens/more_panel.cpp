/*
 * Runs the pause card: Show brings its notice and daily button up to date, restart and the hint
 * act on the play scene, and the other two buttons open cards over this one.
 */
#include "screens/more_panel.h"

#include "engine/prefs/prefs.h"
#include "engine/scene/world.h"
#include "game/daily_game.h"
#include "game/first_game_hint.h"
#include "game/game_manager.h"
#include "screens/open_card.h"
#include "screens/settings_panel.h"
#include "screens/statistics_panel.h"

namespace MyGame {

void MorePanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_txtNotSaving", _txtNotSaving);
    f("_dailyButton", _dailyButton);
}

void MorePanel::Show(bool animate, Callback completed) {
    // Both elements are set before the base shows the card, and either may be missing from the
    // editor data.
    if (_txtNotSaving) _txtNotSaving->SetText(Engine::Prefs::NotSavingNotice());
    if (_dailyButton) _dailyButton->SetActive(!DailyGame::Running());
    Panel::Show(animate, std::move(completed));
}

void MorePanel::OnClickRestart() {
    GameManager::LoadGame(true);
}

void MorePanel::OnClickHowToPlay() {
    // The hint is looked up at each press, and the card closes even when the scene has none.
    if (auto* hint = Engine::World::Current().FindObjectOfType<FirstGameHint>()) hint->ShowAgain();
    if (Showing()) Hide(true, nullptr);
}

void MorePanel::OnClickStatistics() {
    OpenCard<StatisticsPanel>(*this);
}

void MorePanel::OnClickSettings() {
    OpenCard<SettingsPanel>(*this);
}

}  // namespace MyGame
