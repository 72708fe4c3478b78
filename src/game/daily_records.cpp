/*
 * Loads the daily records from the preferences into a plain value, changes them in memory and
 * writes them back. Begin has to accept a date before Finish can score it, since Finish ignores a
 * date other than lastDay. Neither stores anything itself, so the changes last only if Save
 * follows.
 */
#include "game/daily_records.h"

#include <algorithm>

#include "engine/prefs/prefs.h"

DailyRecords DailyRecords::Load() {
    using Engine::Prefs;
    DailyRecords r;
    if (Prefs::HasKey(LastDayKey))
        r.lastDay = DailyDate::FromDayNumber(Prefs::GetInt(LastDayKey, 0));
    r.dayScore = std::max(0, Prefs::GetInt(DayScoreKey, 0));
    r.bestScore = std::max(0, Prefs::GetInt(BestScoreKey, 0));
    r.streak = std::max(0, Prefs::GetInt(StreakKey, 0));
    r.longestStreak = std::max(r.streak, Prefs::GetInt(LongestStreakKey, 0));
    return r;
}

void DailyRecords::Save() const {
    using Engine::Prefs;
    if (lastDay) Prefs::SetInt(LastDayKey, static_cast<int>(lastDay->DayNumber()));
    Prefs::SetInt(DayScoreKey, dayScore);
    Prefs::SetInt(BestScoreKey, bestScore);
    Prefs::SetInt(StreakKey, streak);
    Prefs::SetInt(LongestStreakKey, longestStreak);
}

bool DailyRecords::Counts(const DailyDate& date) const {
    return !lastDay || date.DayNumber() > lastDay->DayNumber();
}

bool DailyRecords::Begin(const DailyDate& date) {
    if (!Counts(date)) return false;
    // Day 100 after day 99 takes a streak of 4 to 5; day 102 would restart it at 1.
    const bool nextDay = lastDay && date.DayNumber() == lastDay->DayNumber() + 1;
    streak = nextDay ? streak + 1 : 1;
    longestStreak = std::max(longestStreak, streak);
    lastDay = date;
    dayScore = 0;
    return true;
}

void DailyRecords::Finish(const DailyDate& date, int score) {
    if (!lastDay || *lastDay != date) return;
    // Keeping the maximum means a second ending with a lower score cannot reduce the first.
    dayScore = std::max(dayScore, score);
    bestScore = std::max(bestScore, score);
}

int DailyRecords::CurrentStreak(const DailyDate& today) const {
    if (!lastDay) return 0;
    // With lastDay 100 the streak still stands on day 101 and reads 0 from day 102.
    return today.DayNumber() <= lastDay->DayNumber() + 1 ? streak : 0;
}
