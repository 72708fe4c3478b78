// The rows of the daily board: every row of a daily game (the opening row, each rising row, the
// continue's row) comes from one stream keyed by the calendar date alone, so every player, build
// and platform gets the same rows on the same day, whatever their other games and moves.
//
// Derivation, version 1 (a change of any step is a new version, and the literal boards of the
// daily rows test must change with it):
//   1. n = the date's day number, days since 1970-01-01 in the proleptic Gregorian calendar.
//   2. key = (version << 56) XOR (n as a 64-bit two's-complement value) XOR 0x44A1'7B0A'5D1E'F00D.
//   3. Four 32-bit words from two SplitMix64 steps on key (low word of each output first) are the
//      state of the xoshiro128** stream (Engine::RandomState); an all-zero state gets word 0 = 1.
//   4. Rows are drawn as ShapeRowProvider draws them (gap size uniform among the catalogue's
//      sizes, kinds by weight until the row is full, then a shuffle), with whole-number weights:
//      each probability times 1000, rounded to nearest, drawn with Engine::RandomState::Range.
//      Only integer arithmetic touches the stream, so no floating-point contraction or library
//      rounding can move a row.
// The catalogue and the rainbow switch are the game's own; they are data, and the literal boards
// catch a change of them as well.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "board/daily_date.h"
#include "board/shape_row_provider.h"
#include "engine/core/random.h"

class ShapeInfos;

namespace DailyRows {

// The derivation version above.
inline constexpr int Version = 1;

// The stream state of a date's rows (step 3).
std::array<std::uint32_t, 4> StreamState(const DailyDate& date);

// A row provider and the stream it draws from, set to the start of a date's rows.
struct Source {
    std::unique_ptr<Engine::RandomState> stream;
    std::unique_ptr<ShapeRowProvider> rows;
};
// The rows of `date` for a board `columns` wide from `catalogue` (nullptr: the game's catalogue).
Source Make(const DailyDate& date, int columns, const ShapeInfos* catalogue = nullptr);

}  // namespace DailyRows
