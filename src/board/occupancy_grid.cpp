/*
 * Keeps the cells column by column in one flat array and answers which shape stands where. Reads
 * outside the grid give nullptr, while writes outside throw. The row and shape queries all go
 * through At, so they share its treatment of cells outside the grid.
 */
#include "board/occupancy_grid.h"

#include <algorithm>

#include "board/shape.h"
#include "engine/core/errors.h"

// Negative sizes become 0, which leaves an empty array.
OccupancyGrid::OccupancyGrid(int columns, int rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

Shape* OccupancyGrid::At(int x, int y) const {
    // Index does no checking: in a grid of 8 rows, (0, 8) would land on cell (1, 0).
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return nullptr;
    return cells_[Index(x, y)].Get();
}

void OccupancyGrid::Set(int x, int y, Shape* shape) {
    // Writing outside is a caller's bug that would corrupt other cells; fail loudly.
    if (!InBounds({x, y}))
        throw Engine::OutOfRangeError("Cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                      ") is outside the board");
    cells_[Index(x, y)] = shape;
}

// The whole run must fit. Cells are written one by one, so those before a failing cell stay
// written.
void OccupancyGrid::Write(Shape& shape, Engine::Vector2Int c) {
    for (int i = 0; i < shape.Size(); ++i) Set(c.x + i, c.y, &shape);
}

void OccupancyGrid::Erase(Shape& shape, Engine::Vector2Int c) {
    for (int i = 0; i < shape.Size(); ++i)
        if (InBounds({c.x + i, c.y}) && cells_[Index(c.x + i, c.y)].Get() == &shape)
            cells_[Index(c.x + i, c.y)].Reset();
}

// A shape 3 cells wide is met in three columns, hence the search before adding it.
std::vector<Shape*> OccupancyGrid::Shapes() const {
    std::vector<Shape*> out;
    for (int x = 0; x < columns_; ++x)
        for (int y = 0; y < rows_; ++y)
            if (Shape* s = At(x, y); s && std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(s);
    return out;
}

std::vector<Shape*> OccupancyGrid::RowShapes(int y) const {
    std::vector<Shape*> out;
    for (int x = 0; x < columns_; ++x)
        if (Shape* s = At(x, y); s && (out.empty() || out.back() != s) &&
                                 std::find(out.begin(), out.end(), s) == out.end())
            out.push_back(s);
    return out;
}

bool OccupancyGrid::IsRowFull(int y) const {
    if (y < 0 || y >= rows_) return false;
    for (int x = 0; x < columns_; ++x)
        if (!IsOccupied(x, y)) return false;
    // A grid without columns passes the loop untested, and its rows do not count as full.
    return columns_ > 0;
}

bool OccupancyGrid::IsRowOccupied(int y) const {
    for (int x = 0; x < columns_; ++x)
        if (IsOccupied(x, y)) return true;
    return false;
}
