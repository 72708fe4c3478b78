// The daily board's rows: calendar dates as day numbers, and the first rows of two dates fixed as
// literal boards, so that no change of the derivation, the catalogue or the draw passes unseen.
#include "board/daily_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_text.h"
#include "board/daily_date.h"
#include "board/shape_infos.h"
#include "engine/core/random.h"
#include "support/headless_app.h"

namespace {

std::vector<std::string> FirstRows(const DailyDate& date, int count) {
    DailyRows::Source source = DailyRows::Make(date, 8);
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(BoardText::PrintRow(source.rows->Next()));
    return rows;
}

TEST(DailyDateTest, DayNumbersAndTextRoundTrip) {
    struct Case {
        const char* text;
        long long day;
    };
    const Case cases[] = {
        {"1970-01-01", 0},     {"1969-12-31", -1},      {"2000-02-29", 11016},
        {"2027-03-01", 20878}, {"0001-01-01", -719162}, {"9999-12-31", 2932896},
        {"2026-12-31", 20818}, {"2027-01-01", 20819},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = DailyDate::Parse(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->DayNumber(), c.day);
        EXPECT_EQ(DailyDate::FromDayNumber(c.day), *date);
        EXPECT_EQ(date->ToString(), c.text);
    }
    for (const char* bad : {"2027-02-29", "2027-13-01", "2027-00-10", "2027-3-1", "27-03-01",
                            "2027-03-01x", "0000-01-01", "2027/03/01", ""})
        EXPECT_FALSE(DailyDate::Parse(bad)) << bad;
}

TEST(DailyDateTest, UtcDayChangesAtMidnight) {
    // 2027-03-01 00:00:00 UTC is 1803859200.
    EXPECT_EQ(DailyDate::FromUnixSeconds(1803859199).ToString(), "2027-02-28");
    EXPECT_EQ(DailyDate::FromUnixSeconds(1803859200).ToString(), "2027-03-01");
    EXPECT_EQ(DailyDate::FromUnixSeconds(-1).ToString(), "1969-12-31");
}

// The rows in the order they rise, in board text: digits are colours, '.' the row's gap, '|'
// splits two neighbouring shapes of one colour.
TEST(DailyRowsTest, FirstRowsOfTwoDatesAreFixed) {
    SlidefallTest::HeadlessApp app;
    ASSERT_NE(ShapeInfos::Default(), nullptr);
    // The engine's own stream has no say in the daily rows.
    Engine::Random::InitState(12345);
    const std::vector<std::string> march = {
        "666..522",  "3|33|3....", "5....533",  "461111..",
        "..232|222", "....3554",   "5555|562.", ".5666622",
    };
    EXPECT_EQ(FirstRows(*DailyDate::Parse("2027-03-01"), 8), march);
    Engine::Random::InitState(777);
    EXPECT_EQ(FirstRows(*DailyDate::Parse("2027-03-01"), 8), march);
    // A date far from now plays as well, with rows of its own.
    const std::vector<std::string> far = {
        "11166|6..", "55511...",  "....6533", "....4422",
        "1|11....4", "3...46|66", "...33331", "5.555333",
    };
    EXPECT_EQ(FirstRows(*DailyDate::Parse("9999-12-31"), 8), far);
}

TEST(DailyRowsTest, NeighbouringDaysDiffer) {
    SlidefallTest::HeadlessApp app;
    const DailyDate first = *DailyDate::Parse("2027-03-01");
    const auto rows = FirstRows(first, 4);
    for (int offset : {-1, 1, 365, -20878})
        EXPECT_NE(FirstRows(DailyDate::FromDayNumber(first.DayNumber() + offset), 4), rows)
            << offset;
}

}  // namespace
