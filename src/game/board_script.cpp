/*
 * Turns a typed board into live shapes in two steps. Check cuts the text into lines, walks each
 * row as runs of equal characters and throws when a rule is broken. Place passes the text on to
 * BoardText::Load with MakeShape as the factory and does no checking of its own, so Check belongs
 * before it. CellScreenPoint and ColumnPitchPixels stand apart from this and only read the board's
 * layout and the camera.
 */
#include "game/board_script.h"

#include <fmt/format.h>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace {

constexpr const char* kSource = "board text";

bool IsCell(char c) {
    return c == '.' || (c >= '1' && c <= '9') || c == 'R' || c == 'G';
}

bool CatalogueHas(const ShapeInfos* catalogue, ShapeInfo info) {
    if (!catalogue) return true;  // without a catalogue every kind is as good as another
    for (const auto& item : catalogue->Items())
        if (item.Info() == info) return true;
    return false;
}

Engine::DataError Fault(int line, std::size_t column, const std::string& what) {
    return Engine::DataError(kSource, fmt::format("line {}, column {}", line, column + 1), what);
}

}  // namespace

std::string BoardScript::Check(std::string_view text, int columns, int rows) {
    const BoardText::Colors colors = BoardText::CatalogueColors();
    const ShapeInfos* catalogue = ShapeInfos::Default();
    struct Line {
        int number;
        std::string cells;
    };
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    // `<=` together with `start = end + 1` also reads a last line that has no newline. A text
    // ending in a newline yields one more empty line, which is skipped or popped below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        ++number;
        while (!raw.empty() && (raw.back() == '\r' || raw.back() == ' ' || raw.back() == '\t'))
            raw.remove_suffix(1);
        if (raw.find_first_not_of(" \t") == std::string_view::npos) {
            if (!lines.empty()) lines.push_back({number, ""});  // a blank line inside the board
            continue;
        }
        std::size_t i = raw.find_first_not_of(" \t");
        int cell = 0;
        char previous = 0;
        int runStart = 0;
        std::size_t runColumn = i;
        // A run ends at a different character, a '|' or the row's end; its length is the size and
        // its character the colour. In "33|3." the bar makes a size 2 and a size 1 of colour 3
        // instead of one size 3. Empty cells and the 0 left by a bar are no shape.
        auto closeRun = [&] {
            if (previous == 0 || previous == '.') return;
            const int size = cell - runStart;
            const int color = previous == 'R'   ? colors.combo
                              : previous == 'G' ? colors.disable
                                                : previous - '0';
            if (!CatalogueHas(catalogue, {size, color}))
                throw Fault(number, runColumn,
                            fmt::format("no shape of size {} and colour {} exists", size, color));
        };
        for (; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '|') {
                closeRun();
                previous = 0;
                continue;
            }
            if (!IsCell(c)) throw Fault(number, i, fmt::format("unknown cell character '{}'", c));
            // Tested before the cell is counted, so the fault falls on the first surplus
            // character. If that character continues the current run, a shape crosses the edge;
            // otherwise the row is just too wide.
            if (cell == columns) {
                if (c == previous && c != '.')
                    throw Fault(number, i,
                                fmt::format("a shape crosses the right edge of the {}-column board",
                                            columns));
                throw Fault(number, i,
                            fmt::format("row is wider than the board's {} columns", columns));
            }
            if (c != previous) {
                closeRun();
                runStart = cell;
                runColumn = i;
            }
            previous = c;
            ++cell;
        }
        // The last run has no following character to end it.
        closeRun();
        if (cell < columns)
            throw Fault(
                number, i,
                fmt::format("row is {} cells wide, the board has {} columns", cell, columns));
        // The bars stay in the stored row: without them "33|3" would later read as one shape.
        lines.push_back({number, std::string(raw.substr(raw.find_first_not_of(" \t")))});
    }
    while (!lines.empty() && lines.back().cells.empty()) lines.pop_back();
    // Blank lines before the first row were not stored and those after the last are popped, so an
    // empty entry here lies between two rows.
    for (const Line& l : lines)
        if (l.cells.empty())
            throw Engine::DataError(kSource, fmt::format("line {}", l.number),
                                    "blank line inside the board");
    // Rows are bottom-aligned, so the surplus is at the top and the fault names its lowest line:
    // 10 lines for 8 rows give index 10 - 8 - 1 = 1.
    if (static_cast<int>(lines.size()) > rows)
        throw Engine::DataError(kSource,
                                fmt::format("line {}", lines[lines.size() - rows - 1].number),
                                fmt::format("the board has only {} rows", rows));
    std::string out;
    for (int i = static_cast<int>(lines.size()); i < rows; ++i)
        out += std::string(columns, '.') + "\n";
    for (const Line& l : lines) out += l.cells + "\n";
    return out;
}

std::vector<Shape*> BoardScript::Place(BoardLogicController& logic, std::string_view text) {
    Board* board = logic.GetBoard();
    BoardShapeController* controller = logic.ShapeController();
    if (!board || !controller) throw Engine::InvalidOperationError("BoardScript needs a board");
    return BoardText::Load(text, *controller,
                           [&](ShapeInfo info) -> Shape* { return MakeShape(*board, info); });
}

Shape* BoardScript::MakeShape(Board& board, ShapeInfo info) {
    Engine::SceneObject* shapeTemplate = Engine::Resources::LoadTemplate("Templates/Shape");
    if (!shapeTemplate) return nullptr;
    auto* copy = Engine::Instantiate(shapeTemplate);
    Shape* shape = copy ? copy->GetComponent<Shape>() : nullptr;
    if (shape) shape->Init({info, board.TileSize(), board.Spacing()});
    return shape;
}

// Without a main camera the world x and y come back unprojected, and ColumnPitchPixels is then in
// world units too.
Engine::Vector2 BoardScript::CellScreenPoint(Board& board, Engine::Vector2Int cell) {
    Engine::Camera* camera = Engine::Camera::main();
    const Engine::Vector3 world = board.CellPosition(cell);
    if (!camera) return world.XY();
    return camera->WorldToScreenPoint(world).XY();
}

float BoardScript::ColumnPitchPixels(Board& board) {
    return CellScreenPoint(board, {1, 0}).x - CellScreenPoint(board, {0, 0}).x;
}
