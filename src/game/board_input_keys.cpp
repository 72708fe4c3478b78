// The input controller's key and pad picks: the same drag as a finger's (the translucent copy,
// the landing highlight, the glide and ShapeMoved), moved a column at a time.
#include <algorithm>

#include "board/board.h"
#include "board/shape.h"
#include "engine/input/input.h"
#include "game/board_input_controller.h"

bool BoardInputController::PickShape(Shape& shape) {
    if (!TakesInput() || draggingShape_) return false;
    const bool isLanding = std::any_of(landing_.begin(), landing_.end(),
                                       [&](const Engine::Ref<Shape>& s) { return s == &shape; });
    if (isLanding) return false;
    // Set together with dragging_, which lets OnUpdate tell a shape destroyed in mid-pick from no
    // pick at all and clear the effects.
    draggingShape_ = &shape;
    dragging_ = true;
    keyPicked_ = true;
    MatchX = shape.Coordinate().x;
    keyRun_ = FreeColumns(shape);
    _minAndMaxDragX = {TileX(keyRun_.x), TileX(keyRun_.y)};
    pushedBeyond_ = 0;
    OnStartMoveShape();
    UpdateMatchEffect();
    return true;
}

void BoardInputController::SlidePicked(int columns) {
    Shape* shape = KeyPicked() ? draggingShape_.Get() : nullptr;
    if (!shape || columns == 0) return;
    // With a run of 1..5 and MatchX at 4, a step of +3 stops at 5 and counts as a move; a further
    // +1 leaves the target at 5 and is refused.
    const int target = std::clamp(MatchX + columns, keyRun_.x, keyRun_.y);
    if (target == MatchX) {
        MoveRefused.Invoke(shape, columns > 0 ? 1 : -1);
        return;
    }
    MatchX = target;
    Engine::Vector3 p = shape->transform().Position();
    p.x = TileX(MatchX);
    shape->transform().SetPosition(p);
    UpdateMatchEffect();
}

void BoardInputController::DropPicked() {
    if (KeyPicked()) OnTouchUp();
}

void BoardInputController::CancelPicked() {
    Shape* shape = KeyPicked() ? draggingShape_.Get() : nullptr;
    if (!shape) return;
    // Aiming at the shape's own column makes the release glide it home without raising ShapeMoved.
    // Slides leave pushedBeyond_ at 0, so no refusal is raised either.
    MatchX = shape->Coordinate().x;
    OnReleaseShape();
    draggingShape_ = nullptr;
    dragging_ = false;
    keyPicked_ = false;
}

bool BoardInputController::KeyPickFrame() {
    if (!KeyPicked()) {
        keyPicked_ = false;
        return false;
    }
    // True keeps OnUpdate out of HandleInput, which would see no pointer held and drop the shape
    // at once.
    if (!Engine::Input::GetPointerDown()) return true;
    CancelPicked();
    return false;
}
