/*
 * Converts calendar dates to and from text and a count of days since 1970-01-01. The day number is
 * the hub: moments in seconds are floored to it, and the clock's date is clamped on it before
 * becoming a date again. DayNumber and FromDayNumber are inverses that share the same constants
 * and March-based year, so they must change together.
 */
#include "board/daily_date.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Floor division, for the negative day numbers before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so a nonzero remainder with differing signs needs one
    // less: -1 second over 86400 gives day -1, not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<DailyDate> DailyDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // The month range is tested before DaysInMonth, which indexes its table with m - 1.
    if (!y || !m || !d || *y < 1 || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m))
        return std::nullopt;
    return DailyDate{*y, *m, *d};
}

std::int64_t DailyDate::DayNumber() const {
    // Days from the civil date with March as the first month of the year, so that the leap day
    // falls at the end of it.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    // The fraction yields the days before month mp, counted from March: April (mp 1) gives 155 / 5
    // = 31, May (mp 2) 308 / 5 = 61.
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DailyDate DailyDate::FromDayNumber(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Removes the leap days before dividing. On the era's last day, 146096 - 100 + 4 - 1 = 145999
    // gives year 399; without the final term it would reach 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next civil one.
    const auto y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

DailyDate DailyDate::FromUnixSeconds(std::int64_t seconds) {
    return FromDayNumber(FloorDiv(seconds, 86400));
}

DailyDate DailyDate::TodayUtc() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // A clock set beyond the four-digit years plays the nearest day that has a date of its own.
    static const std::int64_t first = DailyDate{1, 1, 1}.DayNumber();
    static const std::int64_t last = DailyDate{9999, 12, 31}.DayNumber();
    const std::int64_t day =
        FromUnixSeconds(std::chrono::duration_cast<std::chrono::seconds>(now).count()).DayNumber();
    return FromDayNumber(std::clamp(day, first, last));
}

std::string DailyDate::ToString() const {
    // Zero padding keeps year 33 as "0033", the fixed width Parse requires.
    return fmt::format("{:04}-{:02}-{:02}", year, month, day);
}
