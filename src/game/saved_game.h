// An unfinished game as it stands between two turns, and its file form. Everything needed to go
// on exactly where the player was: the shapes, the waiting next row, the score, the row stream's
// state (so the rows that follow are the ones the game would have brought) and the continue flag.
//
// File form (UTF-8 JSON, a few hundred bytes):
//   {"format": "slidefall-game", "version": 1, "board": [columns, rows], "score": 12,
//    "continueUsed": false, "random": [a, b, c, d],
//    "next": [[size, colour, x], ...],          the waiting row, empty stretches (colour -1) too
//    "shapes": [[size, colour, x, y], ...],     every shape by its leftmost cell
//    "daily": {...}}                            a daily game only (game/daily_save.h)
// A file is only taken when it is consistent with the board and the catalogue it is restored
// into: anything else (a torn or foreign file, a newer version, overlapping shapes, a shape off
// the board, a full row, a kind the catalogue lacks) is refused with a reason.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/shape_row_provider.h"
#include "game/daily_save.h"

class ShapeInfos;

struct SavedGame {
    // The file version this build writes; files of a later version are refused.
    static constexpr int Version = 1;
    // More than any game reaches (a few points a cell), far enough below 2^31 that the points of
    // any turn still fit.
    static constexpr int MaxScore = 1'000'000'000;

    // One shape on the board.
    struct Placed {
        ShapeInfo info;
        int x = 0;
        int y = 0;
        bool operator==(const Placed&) const = default;
    };

    int columns = 0;
    int rows = 0;
    std::vector<Placed> shapes;
    std::vector<ShapeRowProvider::Piece> next;
    int score = 0;
    bool continueUsed = false;
    std::array<std::uint32_t, 4> random{};
    // Set for a daily game; an endless game has none.
    std::optional<DailySave> daily;

    bool operator==(const SavedGame&) const = default;

    // The file bytes.
    std::string ToJson() const;
    // Reads file bytes for a board of columns x rows with `catalogue`'s kinds; nullopt with
    // `reason` set (a short phrase) when they are not a consistent saved game for it.
    static std::optional<SavedGame> Parse(std::string_view bytes, int columns, int rows,
                                          const ShapeInfos& catalogue, std::string& reason);
};
