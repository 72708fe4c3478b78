// Small boards for the board tests: a shape controller of any size loaded from board text, with
// bare shapes (no sprites or templates) so the grid logic is tested on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/board_shape_controller.h"
#include "board/board_text.h"
#include "board/shape.h"
#include "support/headless_app.h"

namespace BoardTest {

// A code-built shape of a kind, initialised with tile size 1.
inline Shape* MakeBareShape(Engine::World& world, ShapeInfo info) {
    auto* shape = world.CreateObject("Shape")->AddComponent<Shape>();
    shape->Init({info, 1.0f});
    return shape;
}

// A controller whose grid has the size of `text`, holding the shapes of `text`.
struct TextBoard {
    BoardShapeController* controller = nullptr;
    std::vector<Shape*> shapes;  // in board-text order: top row first, left to right

    TextBoard(Engine::World& world, std::string_view text) {
        const auto layout = BoardText::Parse(text);
        controller = world.CreateObject("Board")->AddComponent<BoardShapeController>();
        controller->SetGridSize(layout.columns, layout.rows);
        shapes = BoardText::Load(text, *controller,
                                 [&](ShapeInfo info) { return MakeBareShape(world, info); });
    }
    std::string Print() const { return BoardText::Print(controller->Grid()); }
    // The shape whose leftmost cell is c.
    Shape* At(int x, int y) const { return controller->Grid().At(x, y); }
};

// Board text with the surrounding blank lines and indentation of a raw literal removed, one
// newline after each row: the form BoardText::Print gives.
inline std::string Normalized(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos) {
            const auto last = line.find_last_not_of(" \t\r");
            out += line.substr(first, last - first + 1);
            out += '\n';
        }
        start = end + 1;
    }
    return out;
}

}  // namespace BoardTest
