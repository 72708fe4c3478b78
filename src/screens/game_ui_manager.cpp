/*
 * Turns the level's start and end events into screens, and tells the board's input on each late
 * update whether something lies over the board. The event subscriptions last from enable to
 * disable. A game's end only starts a routine, which waits and then picks one card to show.
 */
#include "screens/game_ui_manager.h"

#include "engine/services/ads.h"
#include "game/board_input_controller.h"
#include "game/level_manager.h"
#include "screens/ads_manager.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/shared_ui_manager.h"

namespace MyGame {

void UIManager::Fields(Engine::FieldVisitor& f) {
    // The base class shares this class's name, so it is qualified in full: a bare
    // UIManager::Fields would call this method again without end.
    Vantrel::Essentials::UI::UIManager::Fields(f);
    f("_gameOverPanelDelay", _gameOverPanelDelay);
}

MyGame::GamePlayPanel* UIManager::GetGamePlayPanel() const {
    return GetPanel<MyGame::GamePlayPanel>();
}
MyGame::GameOverPanel* UIManager::GetGameOverPanel() const {
    return GetPanel<MyGame::GameOverPanel>();
}
MyGame::ContinuePanel* UIManager::GetContinuePanel() const {
    return GetPanel<MyGame::ContinuePanel>();
}

void UIManager::OnEnable() {
    Vantrel::Essentials::UI::UIManager::OnEnable();
    gameStarted_ = ::LevelManager::GameStarted.Connect([this] { OnGameStarted(); });
    gameOver_ = ::LevelManager::GameOver.Connect([this] { OnGameOver(); });
}

void UIManager::OnDisable() {
    Vantrel::Essentials::UI::UIManager::OnDisable();
    gameStarted_.Cancel();
    gameOver_.Cancel();
}

// An active object counts as covering, whatever Showing() says, so a card still fading out blocks
// the board while its object is on.
bool UIManager::BoardCovered() const {
    if (Engine::Ads::FullScreenOpen()) return true;
    auto up = [](const Vantrel::Essentials::UI::Panel* p) {
        return p && p->Owner().ActiveInHierarchy();
    };
    // A null entry passes the cast test, since casting null gives null, and is then turned down by
    // up().
    for (const auto& p : Panels())
        if (!dynamic_cast<const MyGame::GamePlayPanel*>(p.Get()) && up(p.Get())) return true;
    return up(SharedUIManager::LoadingPanel()) || up(SharedUIManager::PopUpPanel()) ||
           up(SharedUIManager::RatingPopUp()) || up(SharedUIManager::ConsentPanel());
}

void UIManager::OnLateUpdate() {
    Vantrel::Essentials::UI::UIManager::OnLateUpdate();
    // Late, so that a screen shown by a button or a Routine this frame covers the board from
    // the next frame's input on.
    if (::LevelManager* level = ::LevelManager::Instance())
        if (BoardInputController* input = level->GetBoardInputController())
            input->Covered = BoardCovered();
}

void UIManager::OnGameStarted() {
    MyGame::GamePlayPanel* play = GetGamePlayPanel();
    if (play && !play->Showing()) play->Show(true, nullptr);
}

void UIManager::OnGameOver() {
    StartRoutine(ShowAfterGameOver());
}

// The rewarded ad is asked about after the delay, so one that becomes ready during the wait still
// brings the continue offer. Without an ads manager the game-over card comes.
Engine::Routine UIManager::ShowAfterGameOver() {
    co_await Engine::WaitSeconds(_gameOverPanelDelay.Value());
    AdsManager* ads = AdsManager::Instance();
    Vantrel::Essentials::UI::Panel* next = nullptr;
    if (ads && ads->IsRewardedAvailable())
        next = GetContinuePanel();
    else
        next = GetGameOverPanel();
    // A screen already up (a second game end while it shows) stays as it is.
    if (next && !next->Showing()) next->Show(true, nullptr);
}

}  // namespace MyGame
