// A calendar date of the proleptic Gregorian calendar, the key of a daily board. Plain integer
// arithmetic (no time zone database, no locale): the same day number on every platform, for any
// year from 1 to 9999.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DailyDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    auto operator<=>(const DailyDate&) const = default;

    // "YYYY-MM-DD" with four digits of year; nothing for any other text or a day the month lacks.
    static std::optional<DailyDate> Parse(std::string_view text);
    // The date of a day number (days since 1970-01-01; negative before it).
    static DailyDate FromDayNumber(std::int64_t days);
    // Today in UTC by the system clock, kept within the years 1 to 9999.
    static DailyDate TodayUtc();
    // The UTC date of a moment given in seconds since 1970-01-01 00:00 UTC.
    static DailyDate FromUnixSeconds(std::int64_t seconds);

    // Days since 1970-01-01.
    std::int64_t DayNumber() const;
    // "YYYY-MM-DD".
    std::string ToString() const;
};
