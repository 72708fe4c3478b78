// The player's finger on the board: pick a shape with the primary pointer, slide it along its row
// within the free run around it, and let it glide to the nearest column on release.
#pragma once

#include <functional>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class Board;
class BoardLogicController;
class BoardShapeController;
class Shape;

class BoardInputController : public Engine::Component {
  public:
    // Raised after a released shape has been written into a new column.
    Engine::Event<Shape*> ShapeMoved;
    // Raised when a move is refused: a drag that ends in its own column after pushing against a
    // neighbour or the edge, a landing on cells that are taken, or a queued move that is no
    // longer legal. The int is the direction the player pushed (-1 left, +1 right).
    Engine::Event<Shape*, int> MoveRefused;

    void Fields(Engine::FieldVisitor& f) override;

    // The board and the occupancy grid of this object, found on first use.
    Board* GetBoard();
    BoardShapeController* ShapeController();
    BoardLogicController* LogicController();

    // The shape under the finger; nullptr while no drag is in progress.
    Shape* DraggingShape() const { return draggingShape_.Get(); }
    // The column the dragged shape would land in if released now.
    int MatchX = 0;
    // Input is processed at all; clearing it mid-drag drops the shape as a release would.
    bool Active = true;
    // New touches and drags are accepted; clearing it mid-drag freezes the shape where it is.
    bool Interactable = true;
    // A screen covers the board (a modal panel, the loading screen; set by the screens): input is
    // off as while Active is false, and a drag in progress is dropped as a release would.
    bool Covered = false;
    // Whether the board takes a new touch now: on, not covered, no turn on the board, and the
    // game in front (in the background no move is made, not even one asked for before).
    bool TakesInput();

    // The (smallest, largest) world x the dragged shape may take.
    Engine::Vector2 MinAndMaxDragX() const { return _minAndMaxDragX; }
    // The translucent copy left at the drag's start, or nullptr.
    Engine::SpriteRenderer* ShapeEffect() const { return _shapeEffect.Get(); }
    // The landing highlight.
    Engine::SpriteRenderer* MatchEffect() const { return _matchEffect.Get(); }
    // Shapes still gliding to their landing cell.
    int LandingCount() const { return static_cast<int>(landing_.size()); }

    // The (smallest, largest) world x of the leftmost cell of `shape` within its free run.
    Engine::Vector2 GetMinAndMaxPositionForShape(const Shape& shape);
    // The same run as columns: (smallest, largest) column of the shape's leftmost cell.
    Engine::Vector2Int FreeColumns(const Shape& shape);
    // Keys and pads (board_input_keys.cpp): pick a shape as a touch would (the translucent copy
    // and the landing highlight appear), slide it one column at a time within its free run, then
    // drop it or put it back. PickShape is false when input is off, a drag is in progress or the
    // shape is still landing.
    bool PickShape(Shape& shape);
    // Moves the picked shape by `columns`; against the end of its run the move is refused.
    void SlidePicked(int columns);
    // Drops the picked shape where it stands, as a release would.
    void DropPicked();
    // Puts the picked shape back where it was picked, without a turn.
    void CancelPicked();
    // Whether the shape being dragged was picked with keys.
    bool KeyPicked() const { return keyPicked_ && draggingShape_; }

    // Moves `shape` to `column` as a released drag would (the place sound, the glide, then
    // ShapeMoved, or a refusal when the cells are taken). For moves made without the finger.
    void PlaceShape(Shape& shape, int column);
    // The leftmost cell of the free run that holds the empty cell c; throws OutOfRangeError when
    // c is occupied or outside the board.
    Engine::Vector2Int GetMinFreeCoordinateFrom(Engine::Vector2Int c);
    // The rightmost cell of the free run that holds the empty cell c; same errors.
    Engine::Vector2Int GetMaxFreeCoordinateFrom(Engine::Vector2Int c);
    // The live shape whose hit box covers a screen point, found through a 2D point query. A shape
    // that is not in its place on the grid (a row still rising, a shape still landing) is not
    // found.
    bool GetShapeForScreenPositionIfExist(Engine::Vector2 screen, Shape*& shape);

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void HandleInput();
    // A frame of a key pick: true when the pointer is to be left alone this frame. A touch ends
    // the key pick (putting the shape back) and is then handled as usual.
    bool KeyPickFrame();
    void OnTouchDown();
    void OnDragShape(float deltaX);
    void OnTouchUp();
    void OnReleaseShape();
    void OnStartMoveShape();
    void UpdateMatch();
    void UpdateMatchEffect();
    // Ends a drag whose shape was destroyed under the finger: the effects go, nothing lands.
    void AbandonDrag();
    void DestroyShapeEffect();
    // Whether shape may be written at target: every cell is on the board and empty or its own.
    bool CanLand(const Shape& shape, Engine::Vector2Int target);
    Engine::Routine HandleDropShape(Engine::Ref<Shape> shape, int matchX, int push = 0);
    // Glides the shape to the tile of the cell `cell` names, asked again every frame: a turn that
    // moves the shape meanwhile moves the goal with it, so the glide never ends on a stale tile.
    Engine::Routine MoveTo(Engine::Ref<Shape> shape, std::function<Engine::Vector2Int()> cell);
    // A turn runs on the board: the grid is the turn's until it ends.
    bool TurnRunning();
    static Engine::Vector3 PointerWorldPosition();
    static Engine::Vector3 ScreenToWorld(Engine::Vector2 screen);
    float TileX(int column);

    Engine::Ref<Engine::SpriteRenderer> _matchEffect;
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _blockPlaceClip{
        "BLOCK_PLACE", {}, true};
    Engine::Ref<Board> _board;
    Engine::Vector3 _lastPosition;
    Engine::Ref<Engine::SpriteRenderer> _shapeEffect;
    Engine::Ref<BoardShapeController> _shapeController;
    Engine::Ref<BoardLogicController> logicController_;
    Engine::Vector2 _minAndMaxDragX;

    Engine::Ref<Shape> draggingShape_;
    bool dragging_ = false;      // a drag began; tells a destroyed shape from no drag
    float pushedBeyond_ = 0;     // world x the finger asked for beyond the drag limits, signed
    bool keyPicked_ = false;     // the current drag was picked with keys
    Engine::Vector2Int keyRun_;  // the columns a key pick may slide over
    std::vector<Engine::Ref<Shape>> landing_;
};
