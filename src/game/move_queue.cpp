#include "game/move_queue.h"

#include <cmath>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/shape.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/board_input_controller.h"

using Engine::Input;

namespace {

float PointerWorldX() {
    const Engine::Vector2 s = Input::PointerPosition();
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->ScreenToWorldPoint({s.x, s.y, 0}).x : s.x;
}

}  // namespace

bool MoveQueue::TurnRunning() {
    if (!input_) input_ = GetComponent<BoardInputController>();
    if (!logic_) logic_ = GetComponent<BoardLogicController>();
    return input_ && logic_ && input_->Active && !input_->Covered && logic_->Processing();
}

void MoveQueue::Queue(Shape& shape, int column) {
    queued_ = Move{&shape, column};
}

void MoveQueue::OnUpdate() {
    Component::OnUpdate();
    WatchPointer();
    PerformIfReady();
}

void MoveQueue::OnDisable() {
    Component::OnDisable();
    pressed_ = nullptr;
    queued_.reset();
}

void MoveQueue::WatchPointer() {
    // Only presses that the input controller cannot take are ours: those during a turn. A press
    // that began then is followed to its release, even when the turn ends before it.
    if (Input::GetPointerDown() && TurnRunning()) {
        Shape* shape = nullptr;
        input_->GetShapeForScreenPositionIfExist(Input::PointerPosition(), shape);
        pressed_ = shape;
        pressX_ = PointerWorldX();
    }
    if (!pressed_ || Input::GetPointer()) return;
    Board* board = input_ ? input_->GetBoard() : nullptr;
    Shape* shape = pressed_.Get();
    pressed_ = nullptr;
    if (!board || board->TileSize() <= 0) return;
    const float pitch = board->CellPosition({1, 0}).x - board->CellPosition({0, 0}).x;
    const int columns = static_cast<int>(std::lround((PointerWorldX() - pressX_) / pitch));
    if (columns != 0) Queue(*shape, shape->Coordinate().x + columns);
}

void MoveQueue::PerformIfReady() {
    if (!queued_ || TurnRunning() || !input_) return;
    if (!input_->Active) {
        // The turn ended the game: the move belonged to a board that is gone.
        queued_.reset();
        return;
    }
    if (!input_->TakesInput()) return;
    // A finger already on the board owns it; the queued move would fight that drag.
    if (input_->DraggingShape() || pressed_) return;
    const Move move = *queued_;
    queued_.reset();
    if (!move.shape) return;  // broken by the turn: nothing left to move
    input_->PlaceShape(*move.shape, move.column);
}
