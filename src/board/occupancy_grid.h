// Which shape covers which cell: a Columns x Rows array of weak shape references. Only live shapes
// count, so a shape destroyed while a cell still names it reads as an empty cell.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector.h"

class Shape;

class OccupancyGrid {
  public:
    OccupancyGrid() = default;
    // An empty grid of the given size.
    OccupancyGrid(int columns, int rows);

    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // Whether c is a cell of the grid.
    bool InBounds(Engine::Vector2Int c) const {
        return c.x >= 0 && c.y >= 0 && c.x < columns_ && c.y < rows_;
    }

    // The live shape at (x, y), or nullptr (also for a cell outside the grid).
    Shape* At(int x, int y) const;
    Shape* At(Engine::Vector2Int c) const { return At(c.x, c.y); }
    // Whether (x, y) holds a live shape.
    bool IsOccupied(int x, int y) const { return At(x, y) != nullptr; }
    // Writes one cell (nullptr clears it); the cell must be inside the grid.
    void Set(int x, int y, Shape* shape);

    // Writes `shape` into the Size cells starting at c, whatever they held.
    void Write(Shape& shape, Engine::Vector2Int c);
    // Clears the Size cells starting at c that still hold `shape`; cells that another shape has
    // taken meanwhile are left alone, which makes simultaneous moves order-independent.
    void Erase(Shape& shape, Engine::Vector2Int c);

    // Every live shape once, in column-major cell order (x, then y).
    std::vector<Shape*> Shapes() const;
    // The live shapes of row y, left to right, each once.
    std::vector<Shape*> RowShapes(int y) const;
    // Whether every cell of row y holds a live shape.
    bool IsRowFull(int y) const;
    // Whether some cell of row y holds a live shape.
    bool IsRowOccupied(int y) const;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(rows_) +
               static_cast<std::size_t>(y);
    }
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Engine::Ref<Shape>> cells_;
};
