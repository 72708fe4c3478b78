// Boards given as text on the live play scene, for the simulator and the tests: checks a text
// board against the board's size and the shape catalogue (naming the file line and column of the
// first fault), puts its shapes on the board, and finds where a cell is on the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/board_text.h"
#include "engine/math/vector.h"

class Board;
class BoardLogicController;
class Shape;

class BoardScript {
  public:
    // Checks `text` (one line per row, top row first; blank lines around it ignored) for a board
    // of columns x rows and returns it bottom-aligned as exactly `rows` lines. Throws
    // Engine::DataError whose `where` is "line L, column C" (or "line L") of the text for an
    // unknown character, a row of the wrong width, a shape crossing the board's right edge, a
    // shape the catalogue has no kind for, or too many rows.
    static std::string Check(std::string_view text, int columns, int rows);
    // Makes the shapes of a checked text from the shape template and writes them into the grid
    // of the logic controller's board, which should hold no shapes yet. Returns them in text order.
    static std::vector<Shape*> Place(BoardLogicController& logic, std::string_view text);
    // Makes one shape of the kind `info` from the shape template, sized for `board`, not yet on
    // the board; nullptr when the template is missing.
    static Shape* MakeShape(Board& board, ShapeInfo info);
    // The screen point (pixels, bottom-left origin) of a cell's centre through the main camera.
    static Engine::Vector2 CellScreenPoint(Board& board, Engine::Vector2Int cell);
    // Screen pixels between the centres of two neighbouring columns.
    static float ColumnPitchPixels(Board& board);
};
