// Follows a daily game in the play scene: the rows it broke and its best chain (break waves in one
// turn), which its result and share text name, carried in its saved game; and at each game over
// its result, into the daily records when it is the day's counted game. Added by DailyGame to the
// level manager's object for a daily game only.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/daily_save.h"

class LevelManager;

class DailyTally : public Engine::Component {
  public:
    // The tally of the daily game in play, or nullptr.
    static DailyTally* Current() { return current_.Get(); }

    int RowsBroken() const { return rows_; }
    int BestChain() const { return bestChain_; }
    // Takes up a restored game's counts.
    void Restore(const DailySave& save);
    // Records the game's score as it stands, when it is still in play (a counted game left
    // before its end keeps what it scored).
    void RecordIfInPlay();

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnGameOver();
    void Record();

    static inline Engine::Ref<DailyTally> current_;

    Engine::Ref<LevelManager> level_;
    int rows_ = 0;
    int bestChain_ = 0;
    int wavesThisTurn_ = 0;
    Engine::Subscription waveBroke_;
    Engine::Subscription turnEnded_;
    Engine::Subscription gameOver_;
};
