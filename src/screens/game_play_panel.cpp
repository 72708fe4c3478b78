/*
 * Keeps the two score labels current while the panel is enabled, by listening to the level
 * manager's score event between OnEnable and OnDisable.
 */
#include "screens/game_play_panel.h"

#include <string>

#include "game/game_manager.h"
#include "game/level_manager.h"
#include "screens/more_panel.h"
#include "ui_essentials/ui_manager.h"

namespace MyGame {

void GamePlayPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_txtScore", _txtScore);
    f("_txtBestScore", _txtBestScore);
}

::LevelManager* GamePlayPanel::LevelManager() const {
    return ::LevelManager::Instance();
}

void GamePlayPanel::OnEnable() {
    Panel::OnEnable();
    scoreChanged_ = ::LevelManager::OnScoreChanged.Connect([this](int s) { UpdateScoreUI(s); });
    ::LevelManager* level = LevelManager();
    // Fills the labels now, without waiting for a score event; with no level manager the score
    // reads 0.
    UpdateScoreUI(level ? level->Score() : 0);
}

void GamePlayPanel::OnDisable() {
    Panel::OnDisable();
    scoreChanged_.Cancel();
}

void GamePlayPanel::UpdateScoreUI(int score) {
    if (_txtScore) _txtScore->SetText(std::to_string(score));
    // The event carries just the score, so the best is read from its store at each redraw.
    if (_txtBestScore) _txtBestScore->SetText(std::to_string(GameManager::BEST_SCORE.Get()));
}

void GamePlayPanel::OnClickMore() {
    MorePanel* more = GetPanel<MorePanel>(false);
    if (more && !more->Showing()) more->Show(true, nullptr);
}

}  // namespace MyGame
