#include "game/board_game_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board_audio.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/core/log.h"
#include "game/board_input_controller.h"
#include "routines/reusable_task.h"

using Engine::Ref;
using Engine::Routine;

void BoardGameController::Fields(Engine::FieldVisitor& f) {
    f("_continueClearRows", _continueClearRows);
    f("_fillClip", _fillClip);
    f("_fillAnimator", _fillAnimator);
}

void BoardGameController::OnCreate() {
    Component::OnCreate();
    _logicController = GetComponent<BoardLogicController>();
    _inputController = GetComponent<BoardInputController>();
    _shapeController = GetComponent<BoardShapeController>();
    if (_inputController)
        shapeMoved_ = _inputController->ShapeMoved.Connect(
            [this](Shape* s) { InputControllerOnShapeMoved(s); });
    if (_logicController)
        filled_ = _logicController->Filled.Connect([this] { LogicControllerOnFilled(); });
}

void BoardGameController::OnStart() {
    Component::OnStart();
    if (_logicController && !_logicController->Opened()) StartRoutine(GuardOpening());
}

Routine BoardGameController::GuardOpening() {
    // The opening is a turn like any other: a move while it runs would start a second turn on the
    // same grid.
    if (_inputController) _inputController->Interactable = false;
    Ref<BoardLogicController> logic = _logicController;
    std::function<bool()> opened = [logic] { return !logic || logic->Opened(); };
    co_await Engine::WaitUntil(std::move(opened));
    if (_inputController) _inputController->Interactable = true;
}

void BoardGameController::OnDestroy() {
    Component::OnDestroy();
    shapeMoved_.Cancel();
    filled_.Cancel();
}

void BoardGameController::SetFillAnimator(ReusableTask* task) {
    _fillAnimator = task;
}

void BoardGameController::SetIsFilled(bool filled) {
    const bool raise = filled && !_isFilled;
    _isFilled = filled;
    if (raise) Filled.Invoke();
}

void BoardGameController::InputControllerOnShapeMoved(Shape*) {
    // One turn at a time: the running turn owns the grid. A shape that lands after the board has
    // filled (its glide outlived the last turn) starts none: the game is over.
    if (_isFilled || (_logicController && _logicController->Processing())) return;
    StartRoutine(ProcessLogicController());
}

Routine BoardGameController::ProcessLogicController() {
    if (_inputController) _inputController->Interactable = false;
    if (_logicController) co_await _logicController->ProcessAfterMove();
    if (_inputController) _inputController->Interactable = true;
}

void BoardGameController::LogicControllerOnFilled() {
    if (!_isFilled) SetIsFilled(true);
    BoardAudio::PlayClipIfCan(_fillClip.Value().Get());
    if (_fillAnimator) fillRun_ = StartRoutine(_fillAnimator->Run());
}

int BoardGameController::ContinueClearRowCount(int rows) {
    const float v = _continueClearRows.Value();
    const float clamped = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, static_cast<float>(rows));
    // Below 0 nothing would be cleared and the filled board would stay filled for ever; above
    // the row count every row is cleared, as the rules allow, so only the first is reported.
    if ((std::isnan(v) || v < 0) && !badClearRowsReported_) {
        badClearRowsReported_ = true;
        Engine::Log::Warning(
            fmt::format("CONTINUE_CLEAR_ROWS {} is below 0; {} is used", v, clamped));
    }
    return std::min(rows, static_cast<int>(std::floor(clamped)) + 1);
}

void BoardGameController::Continue() {
    BoardShapeController* shapes = ShapeController();
    if (shapes) {
        const auto& grid = shapes->Grid();
        const int rows = grid.Rows();
        const int columns = grid.Columns();
        const int clear = ContinueClearRowCount(rows);
        std::vector<Ref<Shape>> found;
        for (int i = 0; i < clear; ++i) {
            const int y = rows - 1 - i;
            for (int x = 0; x < columns; ++x) {
                Shape* s = grid.At(x, y);
                if (s && std::find(found.begin(), found.end(), Ref<Shape>(s)) == found.end())
                    found.emplace_back(s);
            }
        }
        for (const Ref<Shape>& s : found) {
            if (!s) continue;
            shapes->RemoveShape(*s);
            s->Break();
        }
    }
    // A continue during the grey fade: the fade must not go on after Clear made the shapes opaque.
    StopRoutine(fillRun_);
    fillRun_ = {};
    if (_fillAnimator) _fillAnimator->Clear();
    _isFilled = false;
    StartRoutine(ContinueLogicController());
}

Routine BoardGameController::ContinueLogicController() {
    // The new row is a turn of its own: a move made while it rises would start a second turn on
    // the same grid, so input stays off until the board has settled.
    if (_inputController) _inputController->Interactable = false;
    if (_logicController) co_await _logicController->AddRowAndContinue();
    if (_inputController) _inputController->Interactable = true;
}
