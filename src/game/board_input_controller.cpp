#include "game/board_input_controller.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_audio.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/core/errors.h"
#include "engine/core/motion.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "routines/simple_routine.h"

using Engine::Input;
using Engine::Ref;
using Engine::Routine;
using Engine::Vector2;
using Engine::Vector2Int;
using Engine::Vector3;

namespace {
constexpr float kGlideSpeed = 10;          // a glide covers 0..1 at this speed: 0.1 s
constexpr float kShapeEffectAlpha = 0.2f;  // the copy left at the start cell
constexpr float kRefusePush = 0.3f;        // tiles pushed beyond a limit that count as a try
}  // namespace

void BoardInputController::Fields(Engine::FieldVisitor& f) {
    f("_matchEffect", _matchEffect);
    f("_blockPlaceClip", _blockPlaceClip);
    f("Active", Active);
    f("Interactable", Interactable);
}

Board* BoardInputController::GetBoard() {
    if (!_board) _board = GetComponent<Board>();
    return _board.Get();
}

BoardShapeController* BoardInputController::ShapeController() {
    if (!_shapeController) _shapeController = GetComponent<BoardShapeController>();
    return _shapeController.Get();
}

BoardLogicController* BoardInputController::LogicController() {
    if (!logicController_) logicController_ = GetComponent<BoardLogicController>();
    return logicController_.Get();
}

bool BoardInputController::TurnRunning() {
    BoardLogicController* logic = LogicController();
    return logic && logic->Processing();
}

namespace {

bool GameInFront() {
    const Engine::Platform* p = Engine::World::Current().GetPlatform();
    return !p || p->HasFocus();
}

}  // namespace

bool BoardInputController::TakesInput() {
    return Active && !Covered && Interactable && !TurnRunning() && GameInFront();
}

void BoardInputController::OnUpdate() {
    Component::OnUpdate();
    if (dragging_ && !draggingShape_) AbandonDrag();
    if (!Active || Covered) {
        if (draggingShape_) OnTouchUp();
        return;
    }
    // The system took the touch away (the game went to the background): the drag ends where it
    // was, as a release there would.
    if (draggingShape_ && !KeyPicked() && !GameInFront()) {
        UpdateMatch();
        OnTouchUp();
        return;
    }
    if (!TakesInput()) return;
    if (KeyPickFrame()) return;
    HandleInput();
    if (draggingShape_) UpdateMatch();
}

void BoardInputController::OnDisable() {
    Component::OnDisable();
    // The landing Routines stop with the object; a copy left behind would stay on screen.
    DestroyShapeEffect();
    landing_.clear();
}

void BoardInputController::HandleInput() {
    if (Input::GetPointerDown()) {
        // A press that was not seen released (the finger went up and down while input was
        // frozen) must not leave the shape it held stranded between two cells.
        if (draggingShape_) OnTouchUp();
        OnTouchDown();
    }
    if (draggingShape_) {
        const Vector3 w = PointerWorldPosition();
        OnDragShape(w.x - _lastPosition.x);
        _lastPosition = w;
    }
    if (draggingShape_ && (Input::GetPointerUp() || !Input::GetPointer())) {
        // The movement of this frame counts: a flick released in the frame it moved lands where
        // it was flung.
        UpdateMatch();
        OnTouchUp();
    }
}

void BoardInputController::OnTouchDown() {
    // The press counts where it went down, also when the finger moved on within the frame; a
    // press on a button or a panel belongs to the UI.
    const Vector2 press = Input::PointerPressPosition();
    Shape* shape = nullptr;
    if (!Engine::Canvas::IsPressOverUI()) GetShapeForScreenPositionIfExist(press, shape);
    draggingShape_ = shape;
    if (!shape) return;
    dragging_ = true;
    _lastPosition = ScreenToWorld(press);
    MatchX = shape->Coordinate().x;
    _minAndMaxDragX = GetMinAndMaxPositionForShape(*shape);
    pushedBeyond_ = 0;
    OnStartMoveShape();
}

bool BoardInputController::GetShapeForScreenPositionIfExist(Vector2 screen, Shape*& shape) {
    shape = nullptr;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return false;
    const Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    for (Engine::BoxCollider2D* collider : Engine::Physics2D::OverlapPointAll(world.XY())) {
        Shape* hit = collider->GetComponentInParent<Shape>();
        if (!hit) continue;
        // A shape still gliding to its landing cell is not in its new place in the grid yet;
        // grabbing it would fight the glide.
        const bool isLanding = std::any_of(landing_.begin(), landing_.end(),
                                           [&](const Ref<Shape>& s) { return s == hit; });
        if (isLanding) continue;
        // A shape of a rising row is drawn before the grid holds it: moving it would write a
        // shape the grid does not know.
        const auto& grid = ShapeController()->Grid();
        if (!grid.InBounds(hit->Coordinate()) || grid.At(hit->Coordinate()) != hit) continue;
        shape = hit;
        return true;
    }
    return false;
}

Vector2 BoardInputController::GetMinAndMaxPositionForShape(const Shape& shape) {
    const Vector2Int run = FreeColumns(shape);
    return {TileX(run.x), TileX(run.y)};
}

Vector2Int BoardInputController::FreeColumns(const Shape& shape) {
    const Vector2Int c = shape.Coordinate();
    const int n = shape.Size();
    const auto& grid = ShapeController()->Grid();
    const int columns = grid.Columns();
    int min = c.x;
    if (c.x > 0 && !grid.IsOccupied(c.x - 1, c.y)) min = GetMinFreeCoordinateFrom({c.x - 1, c.y}).x;
    int max = c.x;
    const int e = c.x + n;
    if (e <= columns - 1 && !grid.IsOccupied(e, c.y))
        max = GetMaxFreeCoordinateFrom({e, c.y}).x - n + 1;
    return {min, max};
}

Vector2Int BoardInputController::GetMinFreeCoordinateFrom(Vector2Int c) {
    const auto& grid = ShapeController()->Grid();
    if (!grid.InBounds(c) || grid.IsOccupied(c.x, c.y))
        throw Engine::OutOfRangeError("GetMinFreeCoordinateFrom needs an empty cell");
    while (c.x >= 1 && !grid.IsOccupied(c.x - 1, c.y)) --c.x;
    return c;
}

Vector2Int BoardInputController::GetMaxFreeCoordinateFrom(Vector2Int c) {
    const auto& grid = ShapeController()->Grid();
    if (!grid.InBounds(c) || grid.IsOccupied(c.x, c.y))
        throw Engine::OutOfRangeError("GetMaxFreeCoordinateFrom needs an empty cell");
    while (c.x < grid.Columns() - 1 && !grid.IsOccupied(c.x + 1, c.y)) ++c.x;
    return c;
}

void BoardInputController::OnStartMoveShape() {
    Shape* shape = draggingShape_.Get();
    Board* board = GetBoard();
    if (_matchEffect) {
        Engine::Transform& t = _matchEffect->transform();
        Vector3 scale = t.LocalScale();
        scale.x = board->GetBoxGrid().Span(shape->Size());
        t.SetLocalScale(scale);
        _matchEffect->SetEnabled(true);
    }
    DestroyShapeEffect();
    Engine::SpriteRenderer* renderer = shape->Renderer();
    if (!renderer) return;
    Engine::Transform& rt = renderer->transform();
    auto* copy = Engine::Instantiate(renderer, rt.Position(), Engine::Quaternion::Identity());
    if (!copy) return;
    // Without its parent the copy would lose the tile-size scale the shape gives its picture.
    copy->transform().SetLocalScale(rt.LossyScale());
    copy->SetSortingOrder(renderer->SortingOrder() - 1);
    Engine::Color color = copy->GetColor();
    color.a = kShapeEffectAlpha;
    copy->SetColor(color);
    // Only the picture stays: no shape logic, no hit box that a touch could find.
    for (Engine::Component* c : copy->Owner().GetComponentsInChildren<Engine::Component>(true))
        if (!dynamic_cast<Engine::SpriteRenderer*>(c)) Engine::DestroyImmediate(c);
    _shapeEffect = copy;
}

void BoardInputController::OnDragShape(float deltaX) {
    Shape* shape = draggingShape_.Get();
    Vector3 p = shape->transform().Position();
    const float wanted = p.x + deltaX;
    p.x = std::clamp(wanted, _minAndMaxDragX.x, std::max(_minAndMaxDragX.x, _minAndMaxDragX.y));
    // What the limits swallowed tells a push against a neighbour from a short drag.
    pushedBeyond_ += wanted - p.x;
    shape->transform().SetPosition(p);
}

void BoardInputController::UpdateMatch() {
    Shape* shape = draggingShape_.Get();
    MatchX = GetBoard()->GetNearestCoordinate(shape->transform().Position().XY()).x;
    UpdateMatchEffect();
}

void BoardInputController::UpdateMatchEffect() {
    if (!_matchEffect) return;
    Shape* shape = draggingShape_.Get();
    Engine::Transform& t = _matchEffect->transform();
    Vector3 p = t.Position();
    p.x = TileX(MatchX) + GetBoard()->GetBoxGrid().SpanCentre(shape->Size());
    t.SetPosition(p);
}

void BoardInputController::OnTouchUp() {
    BoardAudio::PlayClipIfCan(_blockPlaceClip.Value().Get());
    OnReleaseShape();
    draggingShape_ = nullptr;
    dragging_ = false;
    keyPicked_ = false;
}

void BoardInputController::OnReleaseShape() {
    if (_matchEffect) _matchEffect->SetEnabled(false);
    DestroyShapeEffect();
    const float limit = kRefusePush * GetBoard()->TileSize();
    int push = 0;
    if (pushedBeyond_ > limit) push = 1;
    if (pushedBeyond_ < -limit) push = -1;
    pushedBeyond_ = 0;
    StartRoutine(HandleDropShape(draggingShape_, MatchX, push));
}

void BoardInputController::PlaceShape(Shape& shape, int column) {
    const int x = shape.Coordinate().x;
    const int direction = column > x ? 1 : column < x ? -1 : 0;
    const Vector2Int run = FreeColumns(shape);
    if (column < run.x || column > run.y) {
        // Another shape is in the way: the move would pass through it.
        MoveRefused.Invoke(&shape, direction);
        return;
    }
    BoardAudio::PlayClipIfCan(_blockPlaceClip.Value().Get());
    StartRoutine(HandleDropShape(&shape, column, direction));
}

void BoardInputController::AbandonDrag() {
    if (_matchEffect) _matchEffect->SetEnabled(false);
    DestroyShapeEffect();
    draggingShape_ = nullptr;
    dragging_ = false;
    keyPicked_ = false;
}

void BoardInputController::DestroyShapeEffect() {
    if (_shapeEffect) Engine::Destroy(&_shapeEffect->Owner());
    _shapeEffect = nullptr;
}

bool BoardInputController::CanLand(const Shape& shape, Vector2Int target) {
    const auto& grid = ShapeController()->Grid();
    for (int i = 0; i < shape.Size(); ++i) {
        const Vector2Int c{target.x + i, target.y};
        if (!grid.InBounds(c)) return false;
        const Shape* at = grid.At(c);
        if (at && at != &shape) return false;
    }
    return true;
}

Routine BoardInputController::HandleDropShape(Ref<Shape> shape, int matchX, int push) {
    if (!shape) co_return;
    landing_.push_back(shape);
    const Vector2Int c = shape->Coordinate();
    const Vector2Int t{matchX, c.y};
    // The limits were taken when the drag began; a drag frozen across a turn can hold limits
    // that the board has since outgrown, and landing on another shape would corrupt the grid.
    const bool moves = matchX != c.x && CanLand(*shape, t);
    std::function<Vector2Int()> home = [shape] {
        return shape ? shape->Coordinate() : Vector2Int{};
    };
    std::function<Vector2Int()> goal = home;
    if (moves)
        goal = [shape, c, t] {
            // Moved by a turn meanwhile: the move is off, the shape goes where the turn put it.
            const Vector2Int now = shape ? shape->Coordinate() : c;
            return now == c ? t : now;
        };
    co_await MoveTo(shape, std::move(goal));
    std::erase_if(landing_, [&](const Ref<Shape>& s) { return !s || s == shape; });
    if (!moves && shape) {
        // Back home after pushing against something, or aimed at cells that are taken.
        const int tried = matchX != c.x ? (matchX > c.x ? 1 : -1) : push;
        if (tried != 0) MoveRefused.Invoke(shape.Get(), tried);
    }
    if (!moves || !shape) co_return;
    // A turn that began during the glide (another shape landed first) owns the grid until it
    // ends: writing this move into it now would corrupt the turn's drops. The same goes for a
    // shape the turn has moved meanwhile, or cells another drop took. Go home instead.
    if (!Interactable || TurnRunning() || shape->Coordinate() != c || !CanLand(*shape, t)) {
        co_await MoveTo(shape, std::move(home));
        co_return;
    }
    ShapeController()->MoveShapeToCoordinate(*shape, t);
    ShapeMoved.Invoke(shape.Get());
}

Routine BoardInputController::MoveTo(Ref<Shape> shape, std::function<Vector2Int()> cell) {
    if (!shape) co_return;
    const Vector3 a = shape->transform().Position();
    Ref<Board> board = GetBoard();
    // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
    SimpleRoutine::FloatAction place = [shape, board, cell, a](float v) {
        if (!shape || !board) return;
        const Vector3 p = board->CellPosition(cell());
        const Vector3 b{p.x, p.y, 0};
        shape->transform().SetPosition(Vector3::Lerp(a, b, std::clamp(v, 0.0f, 1.0f)));
    };
    co_await SimpleRoutine::MoveTowardsRoutine(0.0f, 1.0f, std::move(place), nullptr,
                                               Engine::Motion::Speed(kGlideSpeed));
}

Vector3 BoardInputController::PointerWorldPosition() {
    return ScreenToWorld(Input::PointerPosition());
}

Vector3 BoardInputController::ScreenToWorld(Vector2 s) {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({s.x, s.y, 0}) : Vector3{s.x, s.y, 0};
}

float BoardInputController::TileX(int column) {
    return GetBoard()->CellPosition({column, 0}).x;
}
