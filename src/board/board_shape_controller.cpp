/*
 * Pairs a shape's Coordinate with its cells in the grid: adding sets both, and a move erases, adds
 * again, then places the transform if the target has a tile.
 */
#include "board/board_shape_controller.h"

#include "board/board.h"
#include "board/board_tile.h"
#include "board/shape.h"

void BoardShapeController::OnCreate() {
    Component::OnCreate();
    if (Board* board = GetBoard()) {
        board->Init();
        _shapeGrid = OccupancyGrid(board->Columns(), board->Rows());
    }
}

Board* BoardShapeController::GetBoard() {
    if (!_board) _board = GetComponent<Board>();
    return _board.Get();
}

void BoardShapeController::AddShape(Shape& shape, Engine::Vector2Int c) {
    shape.SetCoordinate(c);
    _shapeGrid.Write(shape, c);
}

void BoardShapeController::RemoveShape(Shape& shape) {
    _shapeGrid.Erase(shape, shape.Coordinate());
}

void BoardShapeController::MoveShapeToCoordinate(Shape& shape, Engine::Vector2Int c) {
    // Must come first: it erases at the old Coordinate, which AddShape overwrites.
    RemoveShape(shape);
    AddShape(shape, c);
    if (Board* board = GetBoard())
        if (BoardTile* tile = (*board)[c])
            shape.transform().SetPosition(tile->transform().Position());
}
