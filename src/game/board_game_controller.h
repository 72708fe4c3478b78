// Joins the player's moves to the turn: input off, the turn Routine, input on. Reports a filled
// board and carries out a continue by clearing the top rows.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"
#include "routines/reusable_task.h"

class BoardInputController;
class BoardLogicController;
class BoardShapeController;
class Shape;

class BoardGameController : public Engine::Component {
  public:
    // Raised when the board becomes filled (once until the next continue).
    Engine::Event<> Filled;

    void Fields(Engine::FieldVisitor& f) override;

    // The board has filled and no continue has happened since.
    bool IsFilled() const { return _isFilled; }
    // Writing true when it was false raises Filled; writing false raises nothing.
    void SetIsFilled(bool filled);

    // Clears the top rows, undoes the fill look and plays on with a new row.
    void Continue();

    BoardLogicController* LogicController() const { return _logicController.Get(); }
    BoardInputController* InputController() const { return _inputController.Get(); }
    BoardShapeController* ShapeController() const { return _shapeController.Get(); }
    ReusableTask* FillAnimator() const { return _fillAnimator.Get(); }
    // Replaces the editor-set fill animation (tests).
    void SetFillAnimator(ReusableTask* task);

    // The rows a continue clears: "CONTINUE_CLEAR_ROWS" rounded down plus one, within 0..rows.
    int ContinueClearRowCount(int rows);

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void InputControllerOnShapeMoved(Shape* shape);
    void LogicControllerOnFilled();
    Engine::Routine ProcessLogicController();
    Engine::Routine ContinueLogicController();
    // Keeps input off while the board opens with its first rows and first turn.
    Engine::Routine GuardOpening();

    Vantrel::Presets::PresetValue<float> _continueClearRows{"CONTINUE_CLEAR_ROWS", 4, false};
    Vantrel::Presets::PresetValue<Engine::Ref<Engine::AudioClip>> _fillClip{"GAME_OVER", {}, true};
    Engine::Ref<ReusableTask> _fillAnimator;
    Engine::Ref<BoardLogicController> _logicController;
    Engine::Ref<BoardInputController> _inputController;
    Engine::Ref<BoardShapeController> _shapeController;
    bool _isFilled = false;
    Engine::RoutineHandle fillRun_{};
    bool badClearRowsReported_ = false;
    Engine::Subscription shapeMoved_;
    Engine::Subscription filled_;
};
