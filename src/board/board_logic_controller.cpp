/*
 * Plays out a turn on the board as coroutines: unsupported shapes fall, full rows break in waves,
 * a new row rises from below, and falling and breaking repeat until no row is full.
 * ProcessAfterMove drives this after a move and OpeningRoutine after the scene starts. The steps
 * share the occupancy grid of the BoardShapeController, which is written after a fall or rise has
 * been animated and just before a shape breaks, so each step must be awaited before the next one
 * reads the grid. Events raised along the way announce each wave, each broken shape, a filled
 * board and the end of the turn.
 */
#include "board/board_logic_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "board/board.h"
#include "board/board_audio.h"
#include "board/board_drop_block_calculator.h"
#include "board/board_shape_controller.h"
#include "board/board_tile.h"
#include "board/break_effect.h"
#include "board/shape.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "routines/simple_routine.h"

using Engine::Ref;
using Engine::Routine;
using Engine::Vector2Int;
using Engine::Vector3;

void BoardLogicController::Fields(Engine::FieldVisitor& f) {
    f("_shapeTemplate", _shapeTemplate);
    f("_newRowTweenInfo", _newRowTweenInfo);
    f("_dropTweenInfo", _dropTweenInfo);
    f("_shapeBreakEffectTemplate", _shapeBreakEffectTemplate);
    f("_rainbowClip", _rainbowClip);
    f("_rowNewClip", _rowNewClip);
    f("_blockBreakClips", _blockBreakClips);
}

Board* BoardLogicController::GetBoard() {
    if (!_board) _board = GetComponent<Board>();
    return _board.Get();
}

BoardShapeController* BoardLogicController::ShapeController() {
    if (!_shapeController) _shapeController = GetComponent<BoardShapeController>();
    return _shapeController.Get();
}

// Made on first use, with the board's column count at that moment (0 without a board); a later
// change of size does not reach a provider that already exists.
ShapeRowProvider& BoardLogicController::RowProvider() {
    if (!_rowProvider) {
        Board* board = GetBoard();
        // Seeded from the global stream, so a seeded run (the simulator) still repeats itself.
        const auto seed =
            static_cast<std::uint32_t>(Engine::Random::Range(0, std::numeric_limits<int>::max()));
        // Kept as a member because the provider is handed only a bare pointer to it.
        _rowRandom = std::make_unique<Engine::RandomState>(seed);
        _rowProvider = std::make_unique<ShapeRowProvider>(board ? board->Columns() : 0, nullptr,
                                                          _rowRandom.get());
    }
    return *_rowProvider;
}

// Guards the routines that start a turn: the steps below them use the board and the shape
// controller without testing for null.
bool BoardLogicController::HasSiblings() {
    if (GetBoard() && ShapeController()) return true;
    // A scene edited without one of them: the board stays still, with one message saying why.
    if (!missingSiblingsReported_)
        Engine::Log::Error(fmt::format(
            "BoardLogicController on \"{}\" needs a Board and a BoardShapeController on the same "
            "object; the board does nothing",
            Owner().Name()));
    missingSiblingsReported_ = true;
    return false;
}

void BoardLogicController::OnStart() {
    Component::OnStart();
    if (runStartRoutine && HasSiblings())
        StartRoutine(OpeningRoutine());
    else
        opened_ = true;  // nothing to open: no one may wait for it
}

// ProcessAfterMove adds at least one more row, so a normal opening brings in two. opened_ is set
// only after everything has settled.
Routine BoardLogicController::OpeningRoutine() {
    BoardAudio::PlayClipIfCan(_rowNewClip.Value().Get());
    co_await AddRows(1);
    co_await ProcessAfterMove();
    opened_ = true;
}

// Settles the board, adds a row, settles again, then reports the result. If the board is already
// filled it returns early and raises neither Filled nor TurnEnded.
Routine BoardLogicController::ProcessAfterMove() {
    if (!HasSiblings()) co_return;
    // A shape in the top row has no row left to rise into, so no row may be added here.
    if (HasFilled()) {
        Engine::Log::Warning("Board is Filled");
        co_return;
    }
    processing_ = true;
    co_await HandleContinuesDropAndMerge();
    // Everything broke: keep adding rows until something stays on the board. A board still empty
    // after as many rows as it has will stay so (no row makes a shape: no shape template, or a
    // catalogue with nothing that fits), and without shapes nothing would ever end this loop.
    for (int added = 1;; ++added) {
        co_await AddRows(1);
        co_await HandleContinuesDropAndMerge();
        if (!ShapeController()->Shapes().empty()) break;
        // With 10 rows, an empty board gets at most 10 new rows before the turn ends; the max
        // keeps the limit at one for a board without rows.
        if (added >= std::max(GetBoard()->Rows(), 1)) {
            if (!emptyBoardReported_)
                Engine::Log::Error(fmt::format(
                    "The board is still empty after {} new rows: no row makes a shape (check the "
                    "shape template and ShapeInfos); the turn ends",
                    added));
            emptyBoardReported_ = true;
            break;
        }
        co_await HandleContinuesDropAndMerge();
    }
    // Cleared before the events, so their listeners already see the turn as finished; Filled comes
    // before TurnEnded.
    processing_ = false;
    HandleFillBoard();
    TurnEnded.Invoke();
}

// Adds exactly one row and settles the board once, even if that leaves it empty.
Routine BoardLogicController::AddRowAndContinue() {
    if (!HasSiblings()) co_return;
    if (HasFilled()) {
        Engine::Log::Error("Board is Filled");
        co_return;
    }
    co_await AddRows(1);
    co_await HandleContinuesDropAndMerge();
    TurnEnded.Invoke();
}

// Alternates falls and breaks until no row is full: a break can leave shapes hanging, and their
// fall can fill another row.
Routine BoardLogicController::HandleContinuesDropAndMerge() {
    co_await DropHangingShapes();
    // The wave count starts again with each call, so waves set off by a newly added row are
    // numbered from 1 again.
    _continuesExplodeCount = 0;
    co_await DropHangingShapes();
    for (;;) {
        std::vector<int> rows = GetFilledRows();
        if (rows.empty()) co_return;
        co_await HandleMerge(std::move(rows));
        co_await DropHangingShapes();
    }
}

Routine BoardLogicController::DropHangingShapes() {
    BoardDropBlockCalculator calculator(*ShapeController());
    // The whole pass is taken before any fall runs: the calculator reads the old coordinates.
    std::vector<Routine> drops;
    for (const auto& drop : calculator.GetDroppingBlockAndTarget())
        drops.push_back(DropTheShapeTo(drop.shape, drop.target));
    calculator.Dispose();
    co_await SimpleRoutine::MergeParallel(std::move(drops), this);
}

// Animates one fall and then records it in the grid. The shape's transform sits on the centre of
// its leftmost cell, so the position of the tile at `to` is where it must end.
Routine BoardLogicController::DropTheShapeTo(Ref<Shape> shape, Vector2Int to) {
    Board* board = GetBoard();
    if (to.x < 0 || to.x >= board->Columns() || to.y < 0 || to.y >= board->Rows()) {
        Engine::Log::Warning("Target coordinate is out of board limits");
        co_return;
    }
    // The shape may have gone since the pass was computed, so it is tested here, on every
    // animation step and once more before the grid write.
    BoardTile* tile = (*board)[to];
    if (!shape || !tile) co_return;
    const Vector3 start = shape->transform().Position();
    const Vector3 end = tile->transform().Position();
    const Vantrel::Presets::TweenInfo tween = _dropTweenInfo.Value();
    // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
    SimpleRoutine::FloatAction fall = [shape, start, end](float n) {
        if (shape)
            shape->transform().SetPosition(start + (end - start) * Engine::Mathf::Clamp01(n));
    };
    co_await SimpleRoutine::MoveTowardsRoutine(tween.curve, std::move(fall), nullptr, tween.time,
                                               false);
    // The grid is written as each fall ends, in any order; the remove guard keeps it right.
    if (shape) ShapeController()->MoveShapeToCoordinate(*shape, to);
}

// Raises everything on the board by `count` rows and brings the new rows in underneath. The
// movement is on screen first; the grid follows once all shapes have arrived.
Routine BoardLogicController::AddRows(int count) {
    BoardShapeController* controller = ShapeController();
    // Held as Refs because the animation takes several frames, and tested again before the grid
    // write.
    std::vector<Ref<Shape>> existing;
    for (Shape* s : controller->Shapes()) existing.emplace_back(s);
    const std::vector<std::vector<NewShape>> rows = CreateRows(count);
    const int steps = static_cast<int>(rows.size());
    // A row is one cell pitch (tile and gap) high: rising by that lands every shape on its new
    // tiles, so the grid write afterwards moves nothing on screen.
    const float rise = GetBoard()->GetBoxGrid().Pitch() * static_cast<float>(steps);

    std::vector<Routine> moves;
    auto addMove = [&](const Ref<Shape>& s) {
        if (!s) return;
        const Vector3 p = s->transform().Position();
        moves.push_back(MoveUpAnim(s, {p.x, p.y + rise}));
    };
    for (const auto& s : existing) addMove(s);
    for (const auto& row : rows)
        for (const auto& n : row) addMove(n.shape);
    co_await SimpleRoutine::MergeParallel(std::move(moves), this);

    // Highest row first, so a shape only moves into cells the one above has already left.
    std::stable_sort(existing.begin(), existing.end(),
                     [](const Ref<Shape>& a, const Ref<Shape>& b) {
                         // A shape that has gone counts as row 0, which keeps the ordering
                         // consistent; the loop below skips it.
                         const int ay = a ? a->Coordinate().y : 0;
                         const int by = b ? b->Coordinate().y : 0;
                         return ay > by;
                     });
    for (const auto& s : existing)
        if (s) controller->MoveShapeToCoordinate(*s, s->Coordinate() + Vector2Int(0, steps));
    for (int i = 0; i < steps; ++i)
        for (const auto& n : rows[static_cast<std::size_t>(i)])
            if (n.shape) {
                // rows[0] was made nearest to the board and ends highest. With two rows, rows[0]
                // starts one pitch below and lands in row 1, while rows[1] starts two pitches
                // below and lands in row 0.
                controller->AddShape(*n.shape, {n.x, steps - 1 - i});
                n.shape->SetClipBelow(std::nullopt);
            }
}

// Makes the shapes of `count` rows below the board without entering them in the grid; AddRows does
// that. Without a tile at (0, 0) there is nothing to measure from and the result is empty, so
// AddRows raises nothing.
std::vector<std::vector<BoardLogicController::NewShape>> BoardLogicController::CreateRows(
    int count) {
    std::vector<std::vector<NewShape>> rows;
    Board* board = GetBoard();
    BoardTile* origin = (*board)[{0, 0}];
    if (!origin) return rows;
    float y = origin->transform().Position().y;
    // A new row is made under the board and rises into it: what is still under the board's edge
    // stays hidden, off the preview and its caption drawn there.
    const float edge = y - board->TileSize() / 2;
    for (int i = 0; i < count; ++i) {
        y -= board->GetBoxGrid().Pitch();
        const ShapeRowProvider::Row row = RowProvider().Next();
        std::vector<NewShape> made;
        for (const auto& piece : row) {
            // Such an entry makes no object, so its place in the row stays empty.
            if (!piece.info.IsShape()) continue;
            BoardTile* column = (*board)[{piece.x, 0}];
            if (!column || !_shapeTemplate) continue;
            const Vector3 at{column->transform().Position().x, y, 0};
            Shape* shape =
                Engine::Instantiate(_shapeTemplate.Get(), at, Engine::Quaternion::Identity());
            if (!shape) continue;
            shape->Init({piece.info, board->TileSize(), board->Spacing()});
            shape->SetClipBelow(edge);
            made.push_back({shape, piece.x});
        }
        // Pushed even when no shape was made: the row still counts as a step and the board still
        // rises for it.
        rows.push_back(std::move(made));
    }
    return rows;
}

// Moves a shape to `target` and brings its z to 0 on the way.
Routine BoardLogicController::MoveUpAnim(Ref<Shape> shape, Engine::Vector2 target) {
    if (!shape) co_return;
    const Vector3 start = shape->transform().Position();
    const Vantrel::Presets::TweenInfo tween = _newRowTweenInfo.Value();
    // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
    SimpleRoutine::FloatAction rise = [shape, start, target](float n) {
        if (!shape) return;
        // Clamped so that a curve running past 1 cannot carry the shape beyond its target row: 1.1
        // still gives the end position.
        const float c = Engine::Mathf::Clamp01(n);
        shape->transform().SetPosition({start.x + (target.x - start.x) * c,
                                        start.y + (target.y - start.y) * c, start.z * (1 - c)});
    };
    co_await SimpleRoutine::MoveTowardsRoutine(tween.curve, std::move(rise), nullptr, tween.time,
                                               false);
}

// One shape in the top row is enough; the row need not be full. On a board of 10 rows this looks
// at row 9.
bool BoardLogicController::HasFilled() const {
    auto* self = const_cast<BoardLogicController*>(this);
    if (!self->ShapeController()) return false;
    const OccupancyGrid& grid = self->ShapeController()->Grid();
    return grid.Rows() > 0 && grid.IsRowOccupied(grid.Rows() - 1);
}

void BoardLogicController::HandleFillBoard() {
    if (HasFilled()) Filled.Invoke();
}

// Lists the full rows from the bottom up; MergeRows relies on the first being the lowest.
std::vector<int> BoardLogicController::GetFilledRows() const {
    auto* self = const_cast<BoardLogicController*>(this);
    const OccupancyGrid& grid = self->ShapeController()->Grid();
    std::vector<int> rows;
    for (int y = 0; y < grid.Rows(); ++y)
        if (grid.IsRowFull(y)) rows.push_back(y);
    return rows;
}

Routine BoardLogicController::HandleMerge(std::vector<int> rows) {
    if (!rows.empty()) co_await MergeRows(std::move(rows));
}

namespace {

template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Breaks one wave: all shapes in the full rows, plus whatever the combo shapes among them reach,
// even in rows that are not full.
Routine BoardLogicController::MergeRows(std::vector<int> rowArray) {
    // A local copy, so the rows are read as they stood when the wave began.
    const OccupancyGrid grid = ShapeController()->ShapeGrid();
    std::vector<Shape*> rowShapes;
    for (int row : rowArray)
        for (Shape* s : grid.RowShapes(row)) rowShapes.push_back(s);

    std::vector<Shape*> chain;
    for (Shape* s : rowShapes) {
        if (!s->IsComboShape()) continue;
        if (!Contains(chain, s)) chain.push_back(s);
        std::vector<const Shape*> visited;
        // The walk can return an ordinary shape twice when it touches two combo shapes, and walks
        // from different starts can overlap, hence the test.
        for (Shape* n : GetConnectedShapesForCombo(s, &visited))
            if (!Contains(chain, n)) chain.push_back(n);
    }
    // Ordinary shapes of the lowest full row break plainly; the rest of the chain glows first.
    std::vector<Ref<Shape>> comboShapes;
    // With rows 2 and 4 full, an ordinary neighbour in row 3 glows and breaks with the chain,
    // while one in row 2 breaks without glowing.
    for (Shape* s : chain)
        if (s->IsComboShape() || s->Coordinate().y != rowArray.front()) comboShapes.emplace_back(s);

    std::vector<Ref<Shape>> toBreak;
    for (Shape* s : rowShapes)
        if (!Contains(toBreak, Ref<Shape>(s))) toBreak.emplace_back(s);
    for (const auto& s : comboShapes)
        if (!Contains(toBreak, s)) toBreak.push_back(s);

    WaveBroke.Invoke(static_cast<int>(rowArray.size()), !comboShapes.empty());
    if (!comboShapes.empty()) co_await ShowComboEffect(comboShapes);
    // Raised before the wave is described and its sound chosen, so the first wave has index 1.
    ++_continuesExplodeCount;
    // Taken before the breaks: a broken shape leaves the grid and its object goes.
    const BreakWave wave = DescribeWave(toBreak, !comboShapes.empty());
    PlayBreakAudioClip();
    if (wave.cells > 0) WaveBreaking.Invoke(wave);
    std::vector<Routine> breaks;
    for (const auto& s : toBreak) breaks.push_back(BreakShape(s));
    co_await SimpleRoutine::MergeParallel(std::move(breaks), this);
    if (wave.cells > 0) WaveScored.Invoke(wave);
}

// Sums up a wave for the listeners. It must run while the shapes are still in the grid, since it
// reads their coordinates.
BoardLogicController::BreakWave BoardLogicController::DescribeWave(
    const std::vector<Ref<Shape>>& shapes, bool rainbow) {
    BreakWave wave;
    wave.index = _continuesExplodeCount;
    wave.rainbow = rainbow;
    Board* board = GetBoard();
    Vector3 sum;
    for (const auto& s : shapes) {
        if (!s) continue;
        wave.topRowBroken = std::max(wave.topRowBroken, s->Coordinate().y);
        for (int i = 0; i < s->Size(); ++i) {
            // Summed by cell, so wide shapes weigh more: a shape on column 0 and one on columns 1
            // to 3 give a centre at column 1.5.
            sum = sum + board->CellPosition(s->Coordinate() + Vector2Int(i, 0));
            ++wave.cells;
        }
    }
    if (wave.cells > 0) wave.centre = sum * (1.0f / static_cast<float>(wave.cells));
    // The controller still lists the shapes about to break, so they are left out to find the
    // highest row that remains.
    for (Shape* s : ShapeController()->Shapes())
        if (s && !Contains(shapes, Ref<Shape>(s)))
            wave.topRowLeft = std::max(wave.topRowLeft, s->Coordinate().y);
    return wave;
}

Routine BoardLogicController::ShowComboEffect(std::vector<Ref<Shape>> shapes) {
    BoardAudio::PlayClipIfCan(_rainbowClip.Value().Get());
    std::vector<Routine> anims;
    for (const auto& s : shapes)
        if (s) anims.push_back(s->ComboAnim());
    co_await SimpleRoutine::MergeParallel(std::move(anims), this);
}

Routine BoardLogicController::BreakShape(Ref<Shape> shape) {
    if (shape) {
        // Out of the grid first, so listeners of Broke see the board without it; the shape is
        // tested again afterwards because a listener may have removed it.
        ShapeController()->RemoveShape(*shape);
        Broke.Invoke(shape.Get());
        if (shape) shape->Break(_shapeBreakEffectTemplate.Get());
    }
    co_await Engine::NextFrame();
}

// The cells sharing an edge with the shape, in the order above, right, below, left, without
// diagonals or cells off the board. A shape of size 2 at (2, 3) gives (2, 4), (3, 4), (4, 3), (2,
// 2), (3, 2) and (1, 3).
std::vector<Vector2Int> BoardLogicController::GetAdjacentCoordinates(const Shape& shape) const {
    auto* self = const_cast<BoardLogicController*>(this);
    const OccupancyGrid& grid = self->ShapeController()->Grid();
    const auto [x, y] = shape.Coordinate();
    const int n = shape.Size();
    std::vector<Vector2Int> out;
    if (y < grid.Rows() - 1)
        for (int i = 0; i < n; ++i) out.emplace_back(x + i, y + 1);
    if (x + n - 1 < grid.Columns() - 1) out.emplace_back(x + n, y);
    if (y > 0)
        for (int i = 0; i < n; ++i) out.emplace_back(x + i, y - 1);
    if (x > 0) out.emplace_back(x - 1, y);
    return out;
}

// The result never holds `shape` itself and is empty for an ordinary shape. Shapes already in
// `visited` are skipped, and the combo shapes walked are added to it.
std::vector<Shape*> BoardLogicController::GetConnectedShapesForCombo(
    Shape* shape, std::vector<const Shape*>* visited) const {
    std::vector<const Shape*> own;
    std::vector<Shape*> out;
    CollectCombo(shape, visited ? *visited : own, out);
    return out;
}

// Follows the chain depth first. Ordinary neighbours are collected but not followed, because the
// recursive call returns at once for them; marking combo shapes as visited is what ends the walk.
void BoardLogicController::CollectCombo(Shape* shape, std::vector<const Shape*>& visited,
                                        std::vector<Shape*>& out) const {
    if (!shape || !shape->IsComboShape() || Contains(visited, static_cast<const Shape*>(shape)))
        return;
    visited.push_back(shape);
    auto* self = const_cast<BoardLogicController*>(this);
    const OccupancyGrid& grid = self->ShapeController()->Grid();
    std::vector<Shape*> taken;
    // Visited is tested when each neighbour is reached, after the chains of earlier neighbours
    // have been followed, as a lazily produced chain would see it.
    for (Vector2Int c : GetAdjacentCoordinates(*shape)) {
        Shape* n = grid.At(c);
        // A wide neighbour touches along several cells, but is handled once for this shape.
        if (!n || Contains(taken, n)) continue;
        taken.push_back(n);
        if (Contains(visited, static_cast<const Shape*>(n))) continue;
        out.push_back(n);
        CollectCombo(n, visited, out);
    }
}

// Later waves use later clips and the last clip repeats: with 3 clips, waves 1, 2 and 5 play clips
// 0, 1 and 2.
void BoardLogicController::PlayBreakAudioClip() {
    const auto clips = _blockBreakClips.Value();
    if (clips.empty()) return;
    const int index = std::min(_continuesExplodeCount - 1, static_cast<int>(clips.size()) - 1);
    BoardAudio::PlayClipIfCan(clips[static_cast<std::size_t>(std::max(index, 0))].Get());
}
