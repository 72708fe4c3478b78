// One game in the play scene: its state and score, the game-level events the screens listen to,
// and the best score kept up to date as shapes break.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

class Board;
class BoardGameController;
class BoardInputController;
class BoardLogicController;
class Shape;

namespace Engine {
class Scene;
}

class LevelManager : public Engine::Component {
  public:
    enum class State { None = 0, Playing = 1, GameOver = 2 };

    // The live level manager, or nullptr.
    static LevelManager* Instance() { return instance_.Get(); }
    // A game has started (raised at creation).
    static inline Engine::Event<> GameStarted;
    // A lost game has been continued.
    static inline Engine::Event<> GameContinued;
    // The board has filled and the game is lost.
    static inline Engine::Event<> GameOver;
    // The score has changed; the argument is the new score.
    static inline Engine::Event<int> OnScoreChanged;
    // The score has just passed the best stored when the game began: raised once per game, after
    // OnScoreChanged, and only when there was a best to beat (a first game sets none).
    static inline Engine::Event<int> NewBest;

    // The points a break of `cells` cells is worth.
    static constexpr int PointsForCells(int cells) { return 2 * cells; }

    void Fields(Engine::FieldVisitor& f) override;

    State CurrentState() const { return currentState_; }
    int Score() const { return score_; }
    // Whether this game has beaten the best it started with.
    bool BeatTheBest() const { return newBest_; }
    // The best score stored when this game began.
    int BestAtStart() const { return bestAtStart_; }
    // Whether this game has been continued after a filled board.
    bool ContinueUsed() const { return continueUsed_; }
    // Takes the score and continue flag of a restored game (before its first turn); raises
    // OnScoreChanged. The best score is left as stored.
    void RestoreGame(int score, bool continueUsed);

    // The board and its controllers, found on the board's object at first use after each load.
    Board* GetBoard() const { return _board.Get(); }
    void SetBoard(Board* board);
    BoardLogicController* GetBoardLogicController();
    BoardInputController* GetBoardInputController();
    BoardGameController* GetBoardGameController();

    // State Playing, then GameStarted.
    void StartTheGame();
    // State GameOver, input deactivated, then GameOver.
    void EndGame();
    // Only in state GameOver: back to Playing, input on, clear the top rows, GameContinued.
    void ContinueTheGame();

  protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void OnBoardLogicBroke(Shape* shape);
    void OnBoardFilled();
    void OnSceneLoaded(Engine::Scene& scene);

    static inline Engine::Ref<LevelManager> instance_;

    Engine::Ref<Board> _board;
    Engine::Ref<BoardLogicController> _boardLogicController;
    Engine::Ref<BoardInputController> _boardInputController;
    Engine::Ref<BoardGameController> _boardGameController;
    // To the board's controllers, and to scene loads while enabled.
    Engine::Subscription broke_;
    Engine::Subscription filled_;
    Engine::Subscription sceneLoaded_;
    State currentState_ = State::None;
    int score_ = 0;
    int bestAtStart_ = 0;
    bool newBest_ = false;
    bool continueUsed_ = false;
};
