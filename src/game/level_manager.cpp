/*
 * Keeps the score and the playing or game-over state of the play scene's single game, driven by
 * the board's events: a broken shape adds points, and a filled board ends the game. Creation
 * registers the instance before subscribing, because Subscribe does nothing for a manager that is
 * not the registered one. A continue returns the same game to play with its score kept.
 */
#include "game/level_manager.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/shape.h"
#include "engine/scene/world.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/daily_game.h"
#include "game/daily_records.h"
#include "game/game_manager.h"

void LevelManager::Fields(Engine::FieldVisitor& f) {
    f("_board", _board);
}

void LevelManager::SetBoard(Board* board) {
    // The cached controllers must be cleared before Subscribe, or the getters would go on
    // returning the old board's and the events would be connected to them.
    Unsubscribe();
    _board = board;
    _boardLogicController = nullptr;
    _boardInputController = nullptr;
    _boardGameController = nullptr;
    Subscribe();
}

BoardLogicController* LevelManager::GetBoardLogicController() {
    // Looked up on first use and kept until the board changes or a scene loads; null without a
    // board.
    if (!_boardLogicController && _board)
        _boardLogicController = _board->GetComponent<BoardLogicController>();
    return _boardLogicController.Get();
}

BoardInputController* LevelManager::GetBoardInputController() {
    if (!_boardInputController && _board)
        _boardInputController = _board->GetComponent<BoardInputController>();
    return _boardInputController.Get();
}

BoardGameController* LevelManager::GetBoardGameController() {
    if (!_boardGameController && _board)
        _boardGameController = _board->GetComponent<BoardGameController>();
    return _boardGameController.Get();
}

void LevelManager::OnCreate() {
    Component::OnCreate();
    LevelManager* other = instance_.Get();
    // A second manager destroys its whole object and returns before it subscribes or starts a
    // game.
    if (other && other != this) {
        Engine::Destroy(&Owner());
        return;
    }
    instance_ = this;
    DailyGame::PlaySceneStarting();
    Subscribe();
    StartTheGame();
}

void LevelManager::OnEnable() {
    Component::OnEnable();
    sceneLoaded_ = Engine::World::Current().Scenes().sceneLoaded.Connect(
        [this](Engine::Scene& s) { OnSceneLoaded(s); });
}

void LevelManager::OnDisable() {
    Component::OnDisable();
    sceneLoaded_.Cancel();
}

void LevelManager::OnDestroy() {
    Component::OnDestroy();
    Unsubscribe();
    if (instance_ == this) instance_ = nullptr;
}

void LevelManager::Subscribe() {
    if (instance_ != this) return;
    if (BoardLogicController* logic = GetBoardLogicController())
        broke_ = logic->Broke.Connect([this](Shape* s) { OnBoardLogicBroke(s); });
    if (BoardGameController* game = GetBoardGameController())
        filled_ = game->Filled.Connect([this] { OnBoardFilled(); });
}

void LevelManager::Unsubscribe() {
    broke_.Cancel();
    filled_.Cancel();
}

void LevelManager::OnSceneLoaded(Engine::Scene&) {
    _boardLogicController = nullptr;
    _boardInputController = nullptr;
    _boardGameController = nullptr;
}

void LevelManager::StartTheGame() {
    currentState_ = State::Playing;
    // The mark to beat is fixed at the start, since Reach raises the best during play and the
    // score could then never pass it.
    bestAtStart_ = MyGame::GameManager::BEST_SCORE.Get();
    // A daily game is measured against the best daily score, and practice against nothing.
    if (const auto& daily = DailyGame::Running())
        bestAtStart_ = daily->counted ? DailyRecords::Load().bestScore : 0;
    newBest_ = false;
    GameStarted.Invoke();
}

void LevelManager::EndGame() {
    // Set before GameOver is raised, so its listeners already find the game out of play.
    currentState_ = State::GameOver;
    if (BoardInputController* input = GetBoardInputController()) input->Active = false;
    GameOver.Invoke();
}

void LevelManager::ContinueTheGame() {
    if (currentState_ != State::GameOver) return;
    currentState_ = State::Playing;
    continueUsed_ = true;
    if (BoardInputController* input = GetBoardInputController()) input->Active = true;
    if (BoardGameController* game = GetBoardGameController()) game->Continue();
    GameContinued.Invoke();
}

void LevelManager::RestoreGame(int score, bool continueUsed) {
    score_ = score;
    continueUsed_ = continueUsed;
    OnScoreChanged.Invoke(score_);
}

void LevelManager::OnBoardLogicBroke(Shape* shape) {
    if (!shape) return;
    score_ += PointsForCells(shape->Size());
    if (!DailyGame::Running()) MyGame::GameManager::BEST_SCORE.Reach(score_);
    OnScoreChanged.Invoke(score_);
    // With a mark of 100, a score of 100 raises nothing and the first one above it raises NewBest
    // once. A mark of 0, as in practice, never does.
    if (!newBest_ && bestAtStart_ > 0 && score_ > bestAtStart_) {
        newBest_ = true;
        NewBest.Invoke(score_);
    }
}

void LevelManager::OnBoardFilled() {
    EndGame();
}
