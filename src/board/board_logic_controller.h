// The turn: everything that happens on the board between two moves. Shapes fall, full rows and
// rainbow chains break, falls and breaks repeat until the board is stable, a new row rises from
// below, and the board is tested for being filled. Every step is a Routine on this component;
// the animations of a step run side by side and the step ends with the last of them.
#pragma once

#include <memory>
#include <vector>

#include "board/shape_row_provider.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"
#include "presets/tween_info.h"

class Board;
class BoardShapeController;
class BreakEffect;
class Shape;

class BoardLogicController : public Engine::Component {
  public:
    // A new shape of a new row and its column.
    struct NewShape {
        Engine::Ref<Shape> shape;
        int x = 0;
    };

    // Raised when a turn ends with a shape in the top row.
    Engine::Event<> Filled;
    // One break wave of a turn: what broke together, for the points and chain feedback.
    struct BreakWave {
        int index = 0;           // 1 for the first wave of a settle-and-clear loop, then 2, 3...
        int cells = 0;           // cells of every shape of the wave
        bool rainbow = false;    // a rainbow chain broke with the rows
        Engine::Vector3 centre;  // world centre of the broken cells
        int topRowBroken = -1;   // the highest row of the broken cells
        int topRowLeft = -1;     // the highest row holding a shape that stays; -1: none stays
    };

    // Raised for each shape a break destroys, in break order, before it is destroyed.
    Engine::Event<Shape*> Broke;
    // Raised once per break wave, before its shapes break: the number of full rows it breaks and
    // whether a rainbow chain spread it.
    Engine::Event<int, bool> WaveBroke;
    // Raised when a turn has run to its end: the board settled, the score counted, the next row
    // chosen and the filled test made (after Filled, when it filled).
    Engine::Event<> TurnEnded;
    // Raised once per wave with its break sound, as its shapes start to break (after a rainbow
    // chain's glow): the moment the chain labels show.
    Engine::Event<const BreakWave&> WaveBreaking;
    // Raised once per wave after its shapes have broken: where and how much, for the points.
    Engine::Event<const BreakWave&> WaveScored;

    void Fields(Engine::FieldVisitor& f) override;

    Board* GetBoard();
    BoardShapeController* ShapeController();
    // The row provider, made on first use with the board's column count. It draws from a stream
    // of its own (seeded from the engine's), so that a saved game can carry the stream along.
    ShapeRowProvider& RowProvider();
    // Replaces the row provider (a seeded or scripted one, for tests and the simulator).
    void SetRowProvider(std::unique_ptr<ShapeRowProvider> provider) {
        _rowProvider = std::move(provider);
    }
    // Replaces the row provider with one drawing from `stream`, which this keeps alive with it
    // (the daily board's rows).
    void SetRowProvider(std::unique_ptr<ShapeRowProvider> provider,
                        std::unique_ptr<Engine::RandomState> stream) {
        _rowProvider = std::move(provider);
        _rowRandom = std::move(stream);
    }
    // True from the start of a turn until a turn ends with shapes on the board.
    bool Processing() const { return processing_; }
    // Break waves since the current settle-and-clear loop began.
    int ContinuesExplodeCount() const { return _continuesExplodeCount; }

    // Whether the start Routine (first rows and first turn) runs at start; a board set up by a
    // test or a script turns it off before the first frame.
    bool runStartRoutine = true;
    // Whether the board is open for play: the start Routine has run to its end, or is not run.
    bool Opened() const { return !runStartRoutine || opened_; }

    // The turn after a move.
    Engine::Routine ProcessAfterMove();
    // After a continue: one new row and a settle, without the filled test.
    Engine::Routine AddRowAndContinue();

    // The settle-and-clear loop: gravity, then break full rows until none is left.
    Engine::Routine HandleContinuesDropAndMerge();
    // One gravity pass, every fall animated in parallel.
    Engine::Routine DropHangingShapes();
    // Rises `count` new rows from below the board, pushing every shape up.
    Engine::Routine AddRows(int count);
    // Breaks the given full rows (one wave), if any.
    Engine::Routine HandleMerge(std::vector<int> rows);

    // The full rows, lowest first.
    std::vector<int> GetFilledRows() const;
    // The rainbow chain from `shape`: its neighbours and, through rainbow neighbours, theirs.
    std::vector<Shape*> GetConnectedShapesForCombo(Shape* shape,
                                                   std::vector<const Shape*>* visited) const;
    // The cells that touch a shape: above, right, below, left; diagonals do not touch.
    std::vector<Engine::Vector2Int> GetAdjacentCoordinates(const Shape& shape) const;
    // Whether a live shape is in the top row.
    bool HasFilled() const;
    // Raises Filled when the board has filled.
    void HandleFillBoard();

  protected:
    void OnStart() override;

  private:
    // Whether the Board and BoardShapeController siblings exist (logged once when not).
    bool HasSiblings();
    // The first rows and the first turn, run once at start.
    Engine::Routine OpeningRoutine();
    Engine::Routine DropTheShapeTo(Engine::Ref<Shape> shape, Engine::Vector2Int to);
    Engine::Routine MoveUpAnim(Engine::Ref<Shape> shape, Engine::Vector2 target);
    Engine::Routine MergeRows(std::vector<int> rows);
    Engine::Routine ShowComboEffect(std::vector<Engine::Ref<Shape>> shapes);
    Engine::Routine BreakShape(Engine::Ref<Shape> shape);
    std::vector<std::vector<NewShape>> CreateRows(int count);
    void CollectCombo(Shape* shape, std::vector<const Shape*>& visited,
                      std::vector<Shape*>& out) const;
    void PlayBreakAudioClip();
    BreakWave DescribeWave(const std::vector<Engine::Ref<Shape>>& shapes, bool rainbow);

    Engine::Ref<Shape> _shapeTemplate;
    Vantrel::Presets::PresetValue<Vantrel::Presets::TweenInfo> _newRowTweenInfo{"NEW_ROW_TWEEN"};
    Vantrel::Presets::PresetValue<Vantrel::Presets::TweenInfo> _dropTweenInfo{"DROP_TWEEN"};
    Engine::Ref<BreakEffect> _shapeBreakEffectTemplate;
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _rainbowClip{
        "RAINBOW_EFFECT", {}, true};
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _rowNewClip{"NEW_ROW", {}, true};
    Vantrel::Presets::PresetValue<std::vector<Engine::Ref<Engine::AudioClip>>> _blockBreakClips{
        "BLOCK_BREAK", {}, true};

    Engine::Ref<Board> _board;
    Engine::Ref<BoardShapeController> _shapeController;
    std::unique_ptr<ShapeRowProvider> _rowProvider;
    std::unique_ptr<Engine::RandomState> _rowRandom;
    int _continuesExplodeCount = 0;
    bool processing_ = false;
    bool opened_ = false;
    bool emptyBoardReported_ = false;  // the empty-board error is logged once per board
    bool missingSiblingsReported_ = false;
};
