// The real "Main" scene with a board given as text: no opening rows, a seeded row source, and a
// finger that drags shapes through the real input path (screen pixels, one event per frame).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/shape.h"
#include "board/shape_row_provider.h"
#include "engine/core/random.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/level_manager.h"
#include "support/headless_app.h"

namespace GameTest {

// Moving the "5" at (0, 1) right by 3 completes the bottom row: 3 + 1 + 4 cells break in one wave
// of one row, 16 points.
inline constexpr const char* kOneRowBreak = R"(
    5.......
    333.1111
)";

// Moving the "5" at (0, 2) right by 3 completes the bottom row, whose rainbow spreads the break to
// what touches it (the 1111 above, the 5 and the 11): 3 + 1 + 2 + 2 + 4 cells, one row, one wave,
// one rainbow chain with its glow, 24 points.
inline constexpr const char* kRainbowBreak = R"(
    5.......
    333.1111
    222.RR11
)";

// Ten rows, each holding one shape on a diagonal: every row is occupied and none is full.
inline constexpr const char* kStaircaseBoard = R"(
    1.......
    .2......
    ..3.....
    ...4....
    ....5...
    .....6..
    ......1.
    .......2
    ......3.
    .....4..
)";

// Two stacks at the edges reach row 8; the next row pushes one of them into the top row (the
// new row has a single gap, too narrow to let both stacks fall). Moving the 2 ends the game.
inline constexpr const char* kAlmostFull = R"(
    1......1
    1......1
    1......1
    1......1
    1......1
    1......1
    1......1
    1......1
    1.2....1
)";

// Asks PlayScene for the real opening (first row and first turn) instead of a given board.
struct RealOpening {};

struct PlayScene {
    SlidefallTest::HeadlessApp& app;
    Board* board = nullptr;
    BoardShapeController* shapes = nullptr;
    BoardLogicController* logic = nullptr;
    BoardInputController* input = nullptr;
    BoardGameController* game = nullptr;
    LevelManager* level = nullptr;
    Engine::RandomState random{7};

    // Loads "Main" and puts `text` (bottom-aligned, top rows may be left out) on its board.
    explicit PlayScene(SlidefallTest::HeadlessApp& a, std::string_view text = "") : app(a) {
        Load();
        logic->runStartRoutine = false;
        if (!text.empty())
            BoardScript::Place(*logic, BoardScript::Check(text, board->Columns(), board->Rows()));
        app.Step();
    }
    // "Main" as the game opens it, with the seeded rows; no frame has run yet.
    PlayScene(SlidefallTest::HeadlessApp& a, RealOpening) : app(a) { Load(); }

    Engine::Vector2 ScreenOf(Engine::Vector2Int cell) const {
        return BoardScript::CellScreenPoint(*board, cell);
    }
    float Pitch() const { return BoardScript::ColumnPitchPixels(*board); }
    std::string Print() const { return BoardText::Print(shapes->Grid()); }
    // A text board as Print shows it on this board (top rows filled in).
    std::string Expected(std::string_view text) const {
        return BoardScript::Check(text, board->Columns(), board->Rows());
    }
    Shape* At(int x, int y) const { return shapes->Grid().At(x, y); }
    // The shape's world x less the world x of column `column`, in columns.
    float ColumnsFrom(const Shape& s, int column) const {
        const float pitch = board->CellPosition({1, 0}).x - board->CellPosition({0, 0}).x;
        return (s.transform().Position().x - board->CellPosition({column, 0}).x) / pitch;
    }

    // Finger down on a cell, then one move per entry of `columns` (each relative to the press).
    void Press(Engine::Vector2Int cell) {
        finger_ = ScreenOf(cell);
        app.Down(finger_);
        app.Step();
    }
    void MoveBy(float columns) {
        finger_.x += columns * Pitch();
        app.Move(finger_);
        app.Step();
    }
    void Release() {
        app.Up(finger_);
        app.Step();
    }
    // Press, move by `columns`, release.
    void Drag(Engine::Vector2Int cell, float columns) {
        Press(cell);
        MoveBy(columns);
        Release();
    }
    // Runs until no shape glides, no turn runs and input takes touches again; `eachFrame` (when
    // given) looks at every frame on the way.
    bool RunUntilIdle(int maxFrames = 1200, const std::function<void()>& eachFrame = nullptr) {
        return app.RunUntil(
            [this, &eachFrame] {
                if (eachFrame) eachFrame();
                auto& r = app.World().Routines();
                return input->Interactable && !logic->Processing() &&
                       r.CountForHost(input->HostKey()) == 0 &&
                       r.CountForHost(logic->HostKey()) == 0 &&
                       r.CountForHost(game->HostKey()) == 0;
            },
            maxFrames);
    }

  private:
    void Load() {
        app.LoadScene("Main");
        level = LevelManager::Instance();
        logic = app.World().FindObjectOfType<BoardLogicController>();
        board = logic->GetBoard();
        shapes = logic->ShapeController();
        input = board->GetComponent<BoardInputController>();
        game = board->GetComponent<BoardGameController>();
        logic->SetRowProvider(
            std::make_unique<ShapeRowProvider>(board->Columns(), nullptr, &random));
    }

    Engine::Vector2 finger_;
};

}  // namespace GameTest
