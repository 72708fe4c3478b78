// One gravity pass: where every unsupported shape comes to rest, computed on a private copy of the
// occupancy grid, bottom row first and left to right, without touching the real grid.
#pragma once

#include <optional>
#include <vector>

#include "board/occupancy_grid.h"

class BoardShapeController;
class Shape;

class BoardDropBlockCalculator {
  public:
    // One fall: the shape and the cell its leftmost cell comes to rest on.
    struct Drop {
        Shape* shape = nullptr;
        Engine::Vector2Int target;
    };

    // The falls, produced lazily. Each fall is applied to the copy when the next one is asked for,
    // so later shapes land on settled ones. Take the whole sequence before applying any fall to
    // the real grid: the copy reads each shape's old Coordinate.
    class Sequence {
      public:
        explicit Sequence(BoardDropBlockCalculator& owner) : owner_(&owner) {}
        // The next fall, or nothing at the end of the walk.
        std::optional<Drop> Next();
        // Starts a new walk on a new copy.
        void Restart();

        class Iterator {
          public:
            using value_type = Drop;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            explicit Iterator(Sequence* seq) : seq_(seq) { Advance(); }
            const Drop& operator*() const { return *current_; }
            const Drop* operator->() const { return &*current_; }
            Iterator& operator++() {
                Advance();
                return *this;
            }
            void operator++(int) { Advance(); }
            bool operator==(const Iterator& o) const { return !current_ && !o.current_; }

          private:
            void Advance() { current_ = seq_ ? seq_->Next() : std::nullopt; }
            Sequence* seq_ = nullptr;
            std::optional<Drop> current_;
        };
        // Each begin() starts a new walk.
        Iterator begin() {
            Restart();
            return Iterator(this);
        }
        Iterator end() { return Iterator(); }

      private:
        BoardDropBlockCalculator* owner_;
        bool started_ = false;
        int x_ = 0;
        int y_ = 0;
        std::vector<const Shape*> taken_;
        std::optional<Drop> pending_;
    };

    // A pass over the controller's grid (copied at the first request).
    explicit BoardDropBlockCalculator(BoardShapeController& shapeController);
    // A pass over a grid given directly (tools and benchmarks).
    explicit BoardDropBlockCalculator(const OccupancyGrid& source);

    // The falls of this pass; see Sequence.
    Sequence GetDroppingBlockAndTarget() { return Sequence(*this); }
    // On the copy: how many completely empty rows lie directly beneath the shape.
    int GetImmediateDroppableRows(const Shape& shape) const;
    // On the copy: the shape's Coordinate lowered by GetImmediateDroppableRows.
    Engine::Vector2Int GetImmediateTargetPosition(const Shape& shape) const;
    // On the copy only: moves the shape's cells from its Coordinate to c (Coordinate unchanged).
    void MoveShapeToCoordinate(Shape& shape, Engine::Vector2Int c);
    // Nothing to release; kept so the pass has a clear end.
    void Dispose() {}
    // The private copy as it stands now.
    const OccupancyGrid& Copy() const { return _shapeGrid; }

  private:
    void TakeCopy();
    BoardShapeController* _shapeController = nullptr;
    const OccupancyGrid* _source = nullptr;
    OccupancyGrid _shapeGrid;
};
