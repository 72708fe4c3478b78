// The real game, 540 x 960 in an offscreen window of any shape (letterboxed), optionally on a given
// board; fingers reach it through SDL's own event queue.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_row_provider.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "rendered_game.h"

namespace ScreensTest {

using Engine::Vector2;
using Engine::Vector2Int;

// The game as the program starts it, 540 x 960 letterboxed into an offscreen window of `window`;
// with `board` (text, bottom-aligned), that board in place of the opening rows.
class WindowedGame : public RenderedGame {
  public:
    explicit WindowedGame(Vector2Int window, std::string_view board = "")
        : RenderedGame({540, 960}, false, window) {
        if (!Ok() || board.empty()) return;
        BoardLogicController* logic = Logic();
        logic->runStartRoutine = false;
        logic->SetRowProvider(
            std::make_unique<ShapeRowProvider>(logic->GetBoard()->Columns(), nullptr, &random_));
        BoardScript::Place(*logic, BoardScript::Check(board, logic->GetBoard()->Columns(),
                                                      logic->GetBoard()->Rows()));
    }
    // The first T, inactive ones too.
    template <typename T>
    T* Find() {
        const auto all = World().FindObjectsOfType<T>(true);
        return all.empty() ? nullptr : all.front();
    }
    // Steps until `done` holds; false when it never does.
    template <typename F>
    bool StepUntil(F done, int max = 900) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    BoardLogicController* Logic() { return Find<BoardLogicController>(); }
    BoardInputController* BoardInput() {
        auto* logic = Logic();
        return logic ? logic->GetBoard()->GetComponent<BoardInputController>() : nullptr;
    }
    // No shape glides, no turn runs and the board takes touches.
    bool BoardTakesInput() {
        auto* input = BoardInput();
        if (!input || !input->TakesInput() || Logic()->Processing()) return false;
        auto& r = World().Routines();
        return r.CountForHost(input->HostKey()) == 0 && r.CountForHost(Logic()->HostKey()) == 0;
    }
    Shape* At(int x, int y) { return Logic()->ShapeController()->Grid().At(x, y); }
    // A point of a cell in screen pixels: (0, 0) its centre, (+-0.5, +-0.5) its corners.
    Vector2 CellPoint(Vector2Int cell, Vector2 within = {0, 0}) {
        Board& board = *Logic()->GetBoard();
        const Vector2 c = BoardScript::CellScreenPoint(board, cell);
        const Vector2 pitch = BoardScript::CellScreenPoint(board, {1, 1}) -
                              BoardScript::CellScreenPoint(board, {0, 0});
        return {c.x + within.x * pitch.x, c.y + within.y * pitch.y};
    }
    // The shape's world x less the world x of column `column`, in columns.
    float ColumnsFrom(const Shape& s, int column) {
        Board& board = *Logic()->GetBoard();
        const float pitch = board.CellPosition({1, 0}).x - board.CellPosition({0, 0}).x;
        return (s.transform().Position().x - board.CellPosition({column, 0}).x) / pitch;
    }

    // One finger event at a point of the game area (screen pixels, bottom-left origin), queued as
    // a device's event is: a fraction of the whole window.
    void Finger(Uint32 type, SDL_FingerID id, Vector2 screen) {
        const auto vp = Platform().GetViewport();
        const Vector2Int out = Platform().OutputSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = (vp.x + screen.x) / out.x;
        e.tfinger.y = (vp.y + (vp.h - screen.y)) / out.y;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
        SDL_PushEvent(&e);
    }
    // A finger down and up at `p`, a frame each.
    void Tap(Vector2 p) {
        Finger(SDL_FINGERDOWN, 1, p);
        Step();
        Finger(SDL_FINGERUP, 1, p);
        Step();
    }
    // The rectangle of a UI object in screen pixels; empty when it is not on screen.
    Engine::UIRect ScreenRectOf(const Engine::SceneObject& target) {
        Engine::UIRect out{};
        Engine::Canvas::Walk(World(), Platform().ScreenSize(), [&](const Engine::Canvas::Visit& v) {
            if (&v.object != &target) return;
            const Engine::UIRect r = v.frame.CanvasRect();
            out = {r.min * v.scale, r.size * v.scale};
        });
        return out;
    }
    Engine::Button* ButtonNamed(const std::string& name) {
        for (auto* b : World().FindObjectsOfType<Engine::Button>(true))
            if (b->Owner().Name() == name) return b;
        return nullptr;
    }

  private:
    Engine::RandomState random_{7};
};

}  // namespace ScreensTest
