// Drags made while a turn runs are not lost: the shape pressed and how far the finger went are
// remembered, and when the turn has ended the move is made if it is still legal (otherwise the
// shape is nudged as for any refused move). Only the latest such drag is kept.
#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

class BoardInputController;
class BoardLogicController;
class Shape;

class MoveQueue : public Engine::Component {
  public:
    // A remembered move: the shape and the column its leftmost cell is to go to.
    struct Move {
        Engine::Ref<Shape> shape;
        int column = 0;  // where the shape's leftmost cell is to go
    };

    // The move waiting for the turn to end, if any.
    const std::optional<Move>& Queued() const { return queued_; }
    // Remembers a move for the end of the turn (the keyboard queues its drops here as well).
    void Queue(Shape& shape, int column);
    // Whether a turn holds the board: moves made now must wait.
    bool TurnRunning();

  protected:
    void OnUpdate() override;
    void OnDisable() override;

  private:
    void WatchPointer();
    void PerformIfReady();

    Engine::Ref<BoardInputController> input_;
    Engine::Ref<BoardLogicController> logic_;
    Engine::Ref<Shape> pressed_;  // a press that began during a turn
    float pressX_ = 0;            // world x of that press
    std::optional<Move> queued_;
};
