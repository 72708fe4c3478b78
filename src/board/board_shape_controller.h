// The single record of which shape occupies which cell of the board. Shapes enter, move and leave
// the grid only through AddShape, RemoveShape and MoveShapeToCoordinate.
#pragma once

#include <vector>

#include "board/occupancy_grid.h"
#include "engine/scene/component.h"

class Board;
class Shape;

class BoardShapeController : public Engine::Component {
  public:
    // The board of the same object (found on first use), or nullptr on a board built in code.
    Board* GetBoard();
    // An independent copy of the grid (same references); the drop calculator changes its copy.
    OccupancyGrid ShapeGrid() const { return _shapeGrid; }
    // The grid itself, read only.
    const OccupancyGrid& Grid() const { return _shapeGrid; }
    // Every live shape once, ordered by the column of its leftmost cell, then by row.
    std::vector<Shape*> Shapes() const { return _shapeGrid.Shapes(); }

    // Sets shape's Coordinate to c and writes it into its cells, whatever they held.
    void AddShape(Shape& shape, Engine::Vector2Int c);
    // Clears the shape's cells that still hold it; its Coordinate is kept.
    void RemoveShape(Shape& shape);
    // Remove, add at c, and snap the shape onto the tile of c.
    void MoveShapeToCoordinate(Shape& shape, Engine::Vector2Int c);

    // Makes an empty grid for a board without a Board component (tests, the simulator).
    void SetGridSize(int columns, int rows) { _shapeGrid = OccupancyGrid(columns, rows); }

  protected:
    void OnCreate() override;

  private:
    OccupancyGrid _shapeGrid;
    Engine::Ref<Board> _board;
};
