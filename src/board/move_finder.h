// Moves on a board: every legal move, and a greedy choice that looks one move ahead on a plain
// copy of the grid (gravity and full rows only). The simulator's bots play with it and the
// first-game hint shows the move it picks.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "board/occupancy_grid.h"
#include "board/shape.h"
#include "engine/core/random.h"

// Drag the shape covering cell (x, y) so that its leftmost cell lands on column toX.
struct BoardMove {
    int x = 0, y = 0, toX = 0;
};

// Every move that changes a shape's column, within the free run around it.
inline std::vector<BoardMove> LegalMoves(const OccupancyGrid& grid) {
    std::vector<BoardMove> out;
    for (Shape* s : grid.Shapes()) {
        const int x = s->Coordinate().x, y = s->Coordinate().y, n = s->Size();
        int min = x, max = x;
        while (min > 0 && !grid.IsOccupied(min - 1, y)) --min;
        while (max + n < grid.Columns() && !grid.IsOccupied(max + n, y)) ++max;
        for (int to = min; to <= max; ++to)
            if (to != x) out.push_back({x, y, to});
    }
    return out;
}

namespace MoveFinderDetail {

// The grid as shape numbers (0 = empty), with each shape's row, column and size.
struct Plain {
    int columns = 0, rows = 0;
    std::vector<int> cells;  // [y * columns + x]
    struct Piece {
        int x, y, size;
        bool alive = true;
    };
    std::vector<Piece> pieces;

    int& At(int x, int y) { return cells[static_cast<std::size_t>(y * columns + x)]; }

    explicit Plain(const OccupancyGrid& grid)
        : columns(grid.Columns()),
          rows(grid.Rows()),
          cells(static_cast<std::size_t>(columns * rows), 0) {
        for (Shape* s : grid.Shapes()) {
            pieces.push_back({s->Coordinate().x, s->Coordinate().y, s->Size()});
            for (int i = 0; i < s->Size(); ++i)
                At(s->Coordinate().x + i, s->Coordinate().y) = static_cast<int>(pieces.size());
        }
    }
    void Put(std::size_t p, int value) {
        for (int i = 0; i < pieces[p].size; ++i) At(pieces[p].x + i, pieces[p].y) = value;
    }
    void Move(std::size_t p, int x, int y) {
        Put(p, 0);
        pieces[p].x = x;
        pieces[p].y = y;
        Put(p, static_cast<int>(p) + 1);
    }
    // Lets every shape fall as far as it can, bottom rows first, until nothing moves.
    void Settle() {
        for (bool moved = true; moved;) {
            moved = false;
            std::vector<std::size_t> order;
            for (std::size_t p = 0; p < pieces.size(); ++p)
                if (pieces[p].alive) order.push_back(p);
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return pieces[a].y < pieces[b].y; });
            for (std::size_t p : order) {
                int y = pieces[p].y;
                auto free = [&](int row) {
                    for (int i = 0; i < pieces[p].size; ++i)
                        if (At(pieces[p].x + i, row) != 0) return false;
                    return true;
                };
                while (y > 0 && free(y - 1)) --y;
                if (y != pieces[p].y) {
                    Move(p, pieces[p].x, y);
                    moved = true;
                }
            }
        }
    }
    // Breaks the full rows; returns the cells broken.
    int BreakFullRows() {
        int broken = 0;
        for (int y = 0; y < rows; ++y) {
            bool full = true;
            for (int x = 0; x < columns && full; ++x) full = At(x, y) != 0;
            if (!full) continue;
            for (int x = 0; x < columns; ++x) {
                const int id = At(x, y);
                if (id == 0) continue;
                pieces[static_cast<std::size_t>(id - 1)].alive = false;
                Put(static_cast<std::size_t>(id - 1), 0);
            }
            broken += columns;
        }
        return broken;
    }
    int Height() {
        for (int y = rows - 1; y >= 0; --y)
            for (int x = 0; x < columns; ++x)
                if (At(x, y) != 0) return y + 1;
        return 0;
    }
};

}  // namespace MoveFinderDetail

// The move that breaks the most cells after gravity, then keeps the stack lowest; ties are
// broken at random so that games differ.
inline std::optional<BoardMove> GreedyMove(const OccupancyGrid& grid, Engine::RandomState& random) {
    const auto moves = LegalMoves(grid);
    if (moves.empty()) return std::nullopt;
    std::vector<BoardMove> best;
    long bestValue = 0;
    for (const BoardMove& m : moves) {
        MoveFinderDetail::Plain plain(grid);
        const int id = plain.At(m.x, m.y);
        if (id == 0) continue;
        plain.Move(static_cast<std::size_t>(id - 1), m.toX, m.y);
        int broken = 0;
        for (;;) {
            plain.Settle();
            const int b = plain.BreakFullRows();
            if (b == 0) break;
            broken += b;
        }
        const long value = broken * 100L - plain.Height();
        if (best.empty() || value > bestValue) {
            best = {m};
            bestValue = value;
        } else if (value == bestValue) {
            best.push_back(m);
        }
    }
    if (best.empty()) return std::nullopt;
    return best[static_cast<std::size_t>(random.Range(0, static_cast<int>(best.size())))];
}
