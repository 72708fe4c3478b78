#include "game/game_manager.h"

#include <algorithm>
#include <utility>

#include "engine/platform/application.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/game_resume.h"
#include "game/game_settings.h"
#include "game/pref_manager.h"
#include "game/saved_game.h"

namespace MyGame {

namespace {

// A best reached in the turn under way, not yet stored (0: none).
int reachedInTurn = 0;

}  // namespace

int GameManager::BestScore::Get() const {
    return std::max(reachedInTurn,
                    PrefManager::GetIntInRange(BestScoreKey, 0, SavedGame::MaxScore));
}

GameManager::BestScore& GameManager::BestScore::operator=(int value) {
    if (Get() >= value) return *this;
    reachedInTurn = 0;
    Engine::Prefs::SetInt(BestScoreKey, value);
    TopScoreChanged.Invoke(value);
    return *this;
}

void GameManager::BestScore::Reach(int score) {
    if (Get() >= score) return;
    reachedInTurn = score;
    TopScoreChanged.Invoke(score);
}

void GameManager::BestScore::Commit() {
    const int reached = std::exchange(reachedInTurn, 0);
    if (reached > PrefManager::GetIntInRange(BestScoreKey, 0, SavedGame::MaxScore))
        Engine::Prefs::SetInt(BestScoreKey, reached);
}

int GameManager::TotalGameCount::Get() const {
    return PrefManager::GetInt(TotalGameCountKey, 0);
}

GameManager::TotalGameCount& GameManager::TotalGameCount::operator=(int value) {
    PrefManager::SetInt(TotalGameCountKey, value);
    return *this;
}

void GameManager::SetLoadingScreenHook(LoadingScreenHook hook) {
    loadingScreen_ = std::move(hook);
}

void GameManager::SetFadeHook(LoadingScreenHook hook) {
    fade_ = std::move(hook);
}

void GameManager::LoadScene(const std::string& sceneName, Cover cover) {
    auto load = [sceneName] { Engine::SceneManager::LoadScene(sceneName); };
    const LoadingScreenHook& hook = cover == Cover::Loading ? loadingScreen_ : fade_;
    if (cover != Cover::None && hook && hook(load)) return;
    load();
}

void GameManager::LoadGame(bool showLoading) {
    // A new game by the player's choice: the one in play is not to come back at the next start.
    GameResume::ForgetSavedGame();
    LoadScene("Main", showLoading);
}

void GameManager::OnInit() {
    Singleton<GameManager>::OnInit();
    Engine::Application::targetFrameRate = 60;
    // The player's motion settings hold from the first frame.
    GameSettings::Apply();
}

}  // namespace MyGame
