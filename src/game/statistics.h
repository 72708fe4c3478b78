// The player's statistics, kept in the preferences store under readable keys of their own:
// games played, rows broken, the best chain (break waves in one turn), rainbow chains, the best
// score, the last 20 scores and the time played. Resetting them touches no other entry (the best
// score of the play screen, "BEST_SCORE", stays). A game counts once it is lost, with its final
// score (a continued game once, with the score it ends with); a game left for a new one adds its
// rows, chains and time but no game or score.
#pragma once

#include <string>
#include <vector>

struct Statistics {
    static constexpr const char* GamesPlayedKey = "STATS_GAMES_PLAYED";
    static constexpr const char* RowsBrokenKey = "STATS_ROWS_BROKEN";
    static constexpr const char* BestChainKey = "STATS_BEST_CHAIN";
    static constexpr const char* RainbowChainsKey = "STATS_RAINBOW_CHAINS";
    static constexpr const char* BestScoreKey = "STATS_BEST_SCORE";
    // The last scores, oldest first, as decimal numbers separated by commas.
    static constexpr const char* LastScoresKey = "STATS_LAST_SCORES";
    static constexpr const char* PlaySecondsKey = "STATS_PLAY_SECONDS";
    // Set by a reset: the figures count from then on, while the play screen's best goes back
    // further.
    static constexpr const char* WasResetKey = "STATS_WAS_RESET";
    // How many of the last scores are kept for the average.
    static constexpr std::size_t LastScoresKept = 20;
    // More than any player counts; stored counts are kept within it and counting stops there.
    static constexpr int MaxCount = 1'000'000'000;
    // a + b, stopping at MaxCount (and at 0 below).
    static int CountUp(int a, int b);

    int gamesPlayed = 0;
    int rowsBroken = 0;
    int bestChain = 0;
    int rainbowChains = 0;
    int bestScore = 0;
    std::vector<int> lastScores;
    double playSeconds = 0;
    bool wasReset = false;

    // The statistics as stored (zeros for what is missing; an unreadable score list is empty).
    static Statistics Load();
    // Stores every figure (the store writes them at the end of the frame).
    void Save() const;
    // Deletes the statistics' entries, and only those, and marks them as reset.
    static void Reset();

    // A finished game's score: counted, kept among the last scores, and the best when it is.
    void AddGame(int score);
    // The score of the last game counted changed (a continued game ended again).
    void ReplaceLastGame(int score);
    // The mean of the last scores; 0 when there are none.
    double AverageOfLastScores() const;

    bool operator==(const Statistics&) const = default;
};
