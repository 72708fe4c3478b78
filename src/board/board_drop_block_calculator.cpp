/*
 * Works out falls on a copy of the grid by walking it cell by cell from the bottom row up. Each
 * call to Next first settles the previous fall on the copy, then looks for the next shape with
 * free rows beneath it.
 */
#include "board/board_drop_block_calculator.h"

#include <algorithm>

#include "board/board_shape_controller.h"
#include "board/shape.h"

BoardDropBlockCalculator::BoardDropBlockCalculator(BoardShapeController& shapeController)
    : _shapeController(&shapeController) {}

BoardDropBlockCalculator::BoardDropBlockCalculator(const OccupancyGrid& source)
    : _source(&source) {}

void BoardDropBlockCalculator::TakeCopy() {
    _shapeGrid = _shapeController ? _shapeController->ShapeGrid() : *_source;
}

// Every cell under the shape's width must be free for a row to count. A shape of size 2 at (1, 4)
// with rows 3 and 2 free under it and (2, 1) occupied gives 2.
int BoardDropBlockCalculator::GetImmediateDroppableRows(const Shape& shape) const {
    const auto [x, y] = shape.Coordinate();
    if (y <= 0) return 0;
    int count = 0;
    for (int r = y - 1; r >= 0; --r) {
        for (int i = 0; i < shape.Size(); ++i)
            if (_shapeGrid.IsOccupied(x + i, r)) return count;
        ++count;
    }
    return y;
}

Engine::Vector2Int BoardDropBlockCalculator::GetImmediateTargetPosition(const Shape& shape) const {
    return shape.Coordinate() + Engine::Vector2Int(0, -GetImmediateDroppableRows(shape));
}

void BoardDropBlockCalculator::MoveShapeToCoordinate(Shape& shape, Engine::Vector2Int c) {
    // Erases at the old Coordinate, which stays unchanged during the walk.
    _shapeGrid.Erase(shape, shape.Coordinate());
    _shapeGrid.Write(shape, c);
}

void BoardDropBlockCalculator::Sequence::Restart() {
    started_ = false;
    pending_.reset();
}

std::optional<BoardDropBlockCalculator::Drop> BoardDropBlockCalculator::Sequence::Next() {
    BoardDropBlockCalculator& calc = *owner_;
    if (!started_) {
        started_ = true;
        calc.TakeCopy();
        x_ = y_ = 0;
        taken_.clear();
        pending_.reset();
    }
    if (pending_) {
        calc.MoveShapeToCoordinate(*pending_->shape, pending_->target);
        pending_.reset();
    }
    const OccupancyGrid& grid = calc._shapeGrid;
    for (; y_ < grid.Rows(); ++y_, x_ = 0) {
        for (; x_ < grid.Columns(); ++x_) {
            Shape* shape = grid.At(x_, y_);
            // A wide shape is met once per cell, but is judged only at the first.
            if (!shape || std::find(taken_.begin(), taken_.end(), shape) != taken_.end()) continue;
            taken_.push_back(shape);
            const Engine::Vector2Int target = calc.GetImmediateTargetPosition(*shape);
            if (target == shape->Coordinate()) continue;
            pending_ = Drop{shape, target};
            // The return skips the loop's own increment, so the walk steps on here.
            ++x_;
            return pending_;
        }
    }
    return std::nullopt;
}
