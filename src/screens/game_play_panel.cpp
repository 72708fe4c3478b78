#include "screens/game_play_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/board_audio.h"
#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "game/daily_game.h"
#include "game/daily_records.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "screens/more_panel.h"
#include "screens/pulse.h"
#include "ui_essentials/ui_manager.h"

namespace MyGame {

void GamePlayPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_txtScore", _txtScore);
    f("_txtBestScore", _txtBestScore);
    f("_bestBox", _bestBox);
    f("_newBestClip", _newBestClip);
}

::LevelManager* GamePlayPanel::LevelManager() const {
    return ::LevelManager::Instance();
}

void GamePlayPanel::OnEnable() {
    Panel::OnEnable();
    scoreChanged_ = ::LevelManager::OnScoreChanged.Connect([this](int s) { UpdateScoreUI(s); });
    newBest_ = ::LevelManager::NewBest.Connect([this](int) { OnNewBest(); });
    // A screen coming (back) on shows the score as it is, without counting.
    ::LevelManager* level = LevelManager();
    score_.Set(level ? level->Score() : 0);
    ShowScore();
}

void GamePlayPanel::OnDisable() {
    Panel::OnDisable();
    scoreChanged_.Cancel();
    newBest_.Cancel();
    if (_bestBox) _bestBox->transform().SetLocalScale({1, 1, 1});
}

void GamePlayPanel::OnUpdate() {
    Panel::OnUpdate();
    if (score_.Advance(Engine::Time::deltaTime)) ShowScore();
}

void GamePlayPanel::UpdateScoreUI(int score) {
    score_.To(score, Engine::Motion::reduced ? 0.0f : _countTime.Value());
    ShowScore();
}

void GamePlayPanel::ShowScore() {
    const int shown = score_.Shown();
    if (_txtScore) _txtScore->SetText(std::to_string(shown));
    // The stored best is already the final score when the record falls; the label climbs with
    // the count instead of running ahead of it.
    ::LevelManager* level = LevelManager();
    const int stored = GameManager::BEST_SCORE.Get();
    int best = level ? std::min(stored, std::max(level->BestAtStart(), shown)) : stored;
    // The best daily score is stored at the game's end; a counted game's climbs with its count.
    if (const auto& daily = DailyGame::Running())
        best = level && daily->counted ? std::max(level->BestAtStart(), shown)
                                       : DailyRecords::Load().bestScore;
    if (_txtBestScore) _txtBestScore->SetText(std::to_string(best));
}

void GamePlayPanel::OnNewBest() {
    ++bestPulses_;
    BoardAudio::PlayClipIfCan(_newBestClip.Value().Get());
    if (!Engine::Motion::reduced && _bestBox)
        StartRoutine(Pulse(_bestBox, _pulseTime.Value(), _pulseScale.Value()));
}

void GamePlayPanel::OnClickMore() {
    MorePanel* more = GetPanel<MorePanel>(false);
    if (more && !more->Showing()) more->Show(true, nullptr);
}

}  // namespace MyGame
