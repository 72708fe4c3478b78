#include "game/statistics_keeper.h"

#include <algorithm>

#include "board/board_logic_controller.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game/daily_game.h"
#include "game/level_manager.h"
#include "game/statistics.h"

void StatisticsKeeper::OnCreate() {
    Component::OnCreate();
    level_ = GetComponent<LevelManager>();
    // A daily game keeps records of its own (DailyTally); these are the endless game's.
    if (!level_ || LevelManager::Instance() != level_.Get() || DailyGame::Running()) return;
    logic_ = level_->GetBoardLogicController();
    if (logic_) {
        waveBroke_ = logic_->WaveBroke.Connect(
            [this](int rows, bool rainbow) { OnWaveBroke(rows, rainbow); });
        turnEnded_ = logic_->TurnEnded.Connect([this] { OnTurnEnded(); });
    }
    gameOver_ = LevelManager::GameOver.Connect([this] { OnGameOver(); });
    focusChanged_ = Engine::World::Current().focusChanged.Connect([this](bool focused) {
        if (!focused) Commit();
    });
}

void StatisticsKeeper::OnDestroy() {
    Component::OnDestroy();
    Commit();
}

void StatisticsKeeper::OnUpdate() {
    Component::OnUpdate();
    // Scaled time stands still while the app is in the background. The clock, not deltaTime:
    // a still board waits for the player in one long frame, all of which was play.
    const double now = Engine::Time::time;
    if (lastTime_ >= 0 && level_ && level_->CurrentState() == LevelManager::State::Playing)
        seconds_ += now - lastTime_;
    lastTime_ = now;
}

void StatisticsKeeper::OnWaveBroke(int rows, bool rainbow) {
    rows_ = Statistics::CountUp(rows_, rows);
    if (rainbow) rainbowChains_ = Statistics::CountUp(rainbowChains_, 1);
    ++wavesThisTurn_;
}

void StatisticsKeeper::OnTurnEnded() {
    bestChain_ = std::max(bestChain_, wavesThisTurn_);
    wavesThisTurn_ = 0;
    // Turns come every second or so and each write of the preferences syncs the disk: what the
    // turns counted waits for the end of the game, the app leaving the foreground (when a phone
    // may end it) or half a minute of play, whichever comes first.
    if (seconds_ >= kCommitSeconds) Commit();
}

void StatisticsKeeper::OnGameOver() {
    Commit();
    Statistics stats = Statistics::Load();
    // A continued game was counted when it first ended; ending again only changes its score.
    if (level_->ContinueUsed())
        stats.ReplaceLastGame(level_->Score());
    else
        stats.AddGame(level_->Score());
    stats.Save();
}

void StatisticsKeeper::Commit() {
    if (rows_ == 0 && rainbowChains_ == 0 && bestChain_ == 0 && seconds_ == 0) return;
    try {
        Statistics stats = Statistics::Load();
        stats.rowsBroken = Statistics::CountUp(stats.rowsBroken, rows_);
        stats.rainbowChains = Statistics::CountUp(stats.rainbowChains, rainbowChains_);
        stats.bestChain = std::max(stats.bestChain, bestChain_);
        stats.playSeconds += seconds_;
        stats.Save();
    } catch (const std::exception&) {
        return;  // no preferences store (a bare test world): nothing to keep them in
    }
    rows_ = rainbowChains_ = bestChain_ = 0;
    seconds_ = 0;
}
