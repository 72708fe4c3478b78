/*
 * Gathers a daily game's rows and break waves from the board's events, and hands them to DailyGame
 * with the level's score, at game over or when asked while still in play. Waves count up within a
 * turn, and the turn's end folds them into the best chain.
 */
#include "game/daily_tally.h"

#include <algorithm>

#include "board/board_logic_controller.h"
#include "game/daily_game.h"
#include "game/level_manager.h"

void DailyTally::OnCreate() {
    Component::OnCreate();
    level_ = GetComponent<LevelManager>();
    if (!level_) return;
    current_ = this;
    if (BoardLogicController* logic = level_->GetBoardLogicController()) {
        waveBroke_ = logic->WaveBroke.Connect([this](int rows, bool) {
            rows_ += rows;
            ++wavesThisTurn_;
        });
        turnEnded_ = logic->TurnEnded.Connect([this] {
            // Turns of 2, 3 and 1 waves leave a best chain of 3.
            bestChain_ = std::max(bestChain_, wavesThisTurn_);
            wavesThisTurn_ = 0;
        });
    }
    gameOver_ = LevelManager::GameOver.Connect([this] { OnGameOver(); });
}

void DailyTally::OnDestroy() {
    Component::OnDestroy();
    if (current_ == this) current_ = nullptr;
}

void DailyTally::Restore(const DailySave& save) {
    rows_ = save.rowsBroken;
    bestChain_ = save.bestChain;
}

void DailyTally::OnGameOver() {
    // The filling turn's waves have not been closed by a turn end yet.
    bestChain_ = std::max(bestChain_, wavesThisTurn_);
    Record();
}

void DailyTally::RecordIfInPlay() {
    // After game over the state is no longer Playing, so a result already recorded there is not
    // recorded again.
    if (level_ && level_->CurrentState() == LevelManager::State::Playing) Record();
}

void DailyTally::Record() {
    const auto& session = DailyGame::Running();
    if (!session || !level_) return;
    DailyGame::Ended({session->date, session->counted, level_->Score(), rows_, bestChain_,
                      level_->ContinueUsed()});
}
