#include "screens/game_over_panel.h"

#include <algorithm>
#include <string>

#include "board/board_audio.h"
#include "engine/core/motion.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/daily_game.h"
#include "game/daily_records.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "screens/ads_manager.h"
#include "screens/open_card.h"
#include "screens/pulse.h"
#include "screens/shared_ui_manager.h"
#include "screens/statistics_panel.h"
#include "screens/store/rating_pop_up.h"

namespace MyGame {

void GameOverPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_txtBest", _txtBest);
    f("_txtScore", _txtScore);
    f("_newBest", _newBest);
    f("_bestBox", _bestBox);
    f("_newBestClip", _newBestClip);
    f("_newBestMoment", _newBestMoment);
}

void GameOverPanel::Show(bool animate, Callback completed) {
    // The labels are written before the fade-in starts: its first frame already shows the score.
    WriteLabels();
    Panel::Show(animate, std::move(completed));
    // Every game-over screen is one finished game: this is the count the rating prompt uses.
    GameManager::TOTAL_GAME_COUNT = GameManager::TOTAL_GAME_COUNT.Get() + 1;
}

void GameOverPanel::WriteLabels() {
    // A daily game's card shows the best daily score (DailyGameOver writes the rest of it).
    const int best =
        DailyGame::Running() ? DailyRecords::Load().bestScore : GameManager::BEST_SCORE.Get();
    if (_txtBest) _txtBest->SetText(std::to_string(best));
    ::LevelManager* level = ::LevelManager::Instance();
    if (_txtScore) _txtScore->SetText(std::to_string(level ? level->Score() : 0));
    if (_newBest) _newBest->SetActive(level && level->BeatTheBest());
}

void GameOverPanel::OnShowCompleted() {
    ::LevelManager* level = ::LevelManager::Instance();
    if (level && level->BeatTheBest() && _newBest)
        StartRoutine(NewBestMoment());
    else
        AfterTheMoment();
    Panel::OnShowCompleted();
}

Engine::Routine GameOverPanel::NewBestMoment() {
    BoardAudio::PlayClipIfCan(_newBestClip.Value().Get());
    const float moment = std::max(0.0f, _newBestMoment.Value());
    if (!Engine::Motion::reduced && _bestBox)
        StartRoutine(Pulse(_bestBox, _pulseTime.Value(), _pulseScale.Value()));
    co_await Engine::WaitSeconds(moment);
    AfterTheMoment();
}

void GameOverPanel::AfterTheMoment() {
    const bool adShown =
        AdsManager::Instance() && AdsManager::Instance()->ShowOrPassInterstitialIfCan();
    // One interruption at a time: the rating prompt waits for a game-over without an ad.
    if (!adShown && Vantrel::Store::RatingPopUp::Available()) {
        Vantrel::Store::RatingPopUp* prompt = SharedUIManager::RatingPopUp();
        if (prompt && !prompt->Showing()) prompt->Show(true, nullptr);
    }
}

void GameOverPanel::OnClickRestart() {
    // "Play again" is a new game even when the lost one was continued meanwhile (the card can
    // still be taking taps on its way out): the game on screen is not to come back.
    GameResume::ForgetSavedGame();
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    GameManager::LoadScene(scene ? scene->Name() : "Main", GameManager::Cover::Fade);
}

void GameOverPanel::OnClickStatistics() {
    OpenCard<StatisticsPanel>(*this);
}

}  // namespace MyGame
