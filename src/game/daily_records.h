// The daily game's records in the preferences, apart from the endless game's statistics: the
// last day that counted and its score, the best daily score, and the streak of days played in a
// row (current and longest). Only the first daily game of a day counts, and only a day later than
// the last one that counted: a second game that day, or any game after the clock was set back,
// is practice and changes nothing here.
#pragma once

#include <optional>

#include "board/daily_date.h"

struct DailyRecords {
    static constexpr const char* LastDayKey = "DAILY_LAST_DAY";  // day number (DailyDate)
    static constexpr const char* DayScoreKey = "DAILY_DAY_SCORE";
    static constexpr const char* BestScoreKey = "DAILY_BEST_SCORE";
    static constexpr const char* StreakKey = "DAILY_STREAK";
    static constexpr const char* LongestStreakKey = "DAILY_LONGEST_STREAK";

    std::optional<DailyDate> lastDay;  // the last day that counted
    int dayScore = 0;                  // that day's score
    int bestScore = 0;
    int streak = 0;  // days in a row up to lastDay
    int longestStreak = 0;

    static DailyRecords Load();
    void Save() const;

    // Whether a daily game of `date` would be the day's counted game.
    bool Counts(const DailyDate& date) const;
    // A counted game of `date` has begun: the day is played and the streak goes on (or starts
    // again after a gap). False, and nothing changes, when the day does not count.
    bool Begin(const DailyDate& date);
    // The counted game of `date` ended (or ended again after a continue) with `score`.
    void Finish(const DailyDate& date, int score);
    // The streak as it stands on `today`: broken (0) once a whole day went by unplayed.
    int CurrentStreak(const DailyDate& today) const;
};
