// Counts the statistics of the games played in the play scene as they happen: rows and rainbow
// chains as each break wave comes, the best chain at the end of each turn, every finished game,
// and the time played. What it counts goes into the preferences at game over, when the app leaves
// the foreground, when the scene goes and at the first turn end after half a minute of play, so a
// crash in the foreground loses at most that much, and a reset made meanwhile is never undone.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

class BoardLogicController;
class LevelManager;

class StatisticsKeeper : public Engine::Component {
  public:
    // Play that may be counted in memory before it is written.
    static constexpr double kCommitSeconds = 30;
    // Writes what was counted since the last write into the stored statistics.
    void Commit();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void OnWaveBroke(int rows, bool rainbow);
    void OnTurnEnded();
    void OnGameOver();

    Engine::Ref<LevelManager> level_;
    Engine::Ref<BoardLogicController> logic_;
    int rows_ = 0;
    int rainbowChains_ = 0;
    int wavesThisTurn_ = 0;
    int bestChain_ = 0;
    double seconds_ = 0;
    double lastTime_ = -1;  // Time::time at the last update
    Engine::Subscription waveBroke_;
    Engine::Subscription turnEnded_;
    Engine::Subscription gameOver_;
    Engine::Subscription focusChanged_;
};
