/*
 * Turns text into boards and rows, and back. Reading goes from trimmed lines to runs of equal
 * characters, and from runs to pieces; Load then has the caller's factory make a shape for each
 * piece and places it through the controller. Printing walks a grid or a row and puts in '|' where
 * two touching shapes of one colour would otherwise read as one. Text has its top row first while
 * grid rows count up from 0 at the bottom, so both directions flip y.
 */
#include "board/board_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/board_shape_controller.h"
#include "board/occupancy_grid.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/core/errors.h"

namespace {

// Splits text into trimmed lines and drops blank ones at both ends. A blank line in the middle
// stays, as an empty row. The results are views into text, which must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The <= lets the part after the last line break count as a line too; start then becomes size
    // + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        const auto first = line.find_first_not_of(" \t\r");
        const auto last = line.find_last_not_of(" \t\r");
        lines.push_back(first == std::string_view::npos ? std::string_view()
                                                        : line.substr(first, last - first + 1));
        start = end + 1;
    }
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The colour of a cell character; -1 for '.', throws for anything unknown.
int CellColor(char c, BoardText::Colors colors, int line, std::size_t column) {
    if (c == '.') return ShapeInfo::EmptyColor;
    if (c >= '1' && c <= '9') return c - '0';
    if (c == 'R') return colors.combo;
    if (c == 'G') return colors.disable;
    throw Engine::DataError("board text", fmt::format("line {}, column {}", line + 1, column + 1),
                            fmt::format("unknown cell character '{}'", c));
}

// The runs of one line: (first cell, size, colour) for every run, gaps included.
struct Run {
    int x;
    int size;
    int color;
};

// Gives "11|1.222R" as runs (0, 2), (2, 1), (3, 1), (4, 3) and (7, 1), written as first cell and
// size, with width 8: '|' ends a run but advances no cell.
std::vector<Run> Runs(std::string_view line, BoardText::Colors colors, int lineIndex, int& width) {
    std::vector<Run> runs;
    int x = 0;
    char previous = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '|') {
            previous = 0;
            continue;
        }
        const int color = CellColor(c, colors, lineIndex, i);
        // Characters are compared, not colours, so with the default colours "7R" is two shapes
        // although both have colour 7. A match means that a run is already open, so runs.back()
        // exists.
        if (c == previous)
            ++runs.back().size;
        else
            runs.push_back({x, 1, color});
        previous = c;
        ++x;
    }
    width = x;
    return runs;
}

}  // namespace

BoardText::Colors BoardText::CatalogueColors() {
    if (const ShapeInfos* catalogue = ShapeInfos::Default())
        return {catalogue->ComboColor(), catalogue->DisableColor()};
    return {};
}

BoardText::Layout BoardText::Parse(std::string_view text, Colors colors) {
    Layout layout;
    const auto lines = Lines(text);
    layout.rows = static_cast<int>(lines.size());
    for (int i = 0; i < layout.rows; ++i) {
        int width = 0;
        const auto runs = Runs(lines[static_cast<std::size_t>(i)], colors, i, width);
        // The first row sets the width that every later row must have.
        if (i == 0) layout.columns = width;
        if (width != layout.columns)
            throw Engine::DataError(
                "board text", fmt::format("line {}", i + 1),
                fmt::format("row is {} cells wide, the first row {}", width, layout.columns));
        const int y = layout.rows - 1 - i;
        for (const Run& r : runs)
            if (r.color != ShapeInfo::EmptyColor)
                layout.pieces.push_back({{r.x, y}, {r.size, r.color}});
    }
    return layout;
}

// The text is not trimmed here, so a space throws like any unknown character. Gaps stay as pieces
// with the empty colour.
ShapeRowProvider::Row BoardText::ParseRow(std::string_view text, Colors colors) {
    int width = 0;
    auto pieces = std::make_shared<std::vector<ShapeRowProvider::Piece>>();
    for (const Run& r : Runs(text, colors, 0, width)) pieces->push_back({{r.size, r.color}, r.x});
    return ShapeRowProvider::Row{std::move(pieces)};
}

std::vector<Shape*> BoardText::Load(std::string_view text, BoardShapeController& controller,
                                    const ShapeFactory& make, Colors colors) {
    const Layout layout = Parse(text, colors);
    const OccupancyGrid& grid = controller.Grid();
    // Checked before the first shape is made, so a text of the wrong size leaves the grid
    // untouched.
    if (layout.columns != grid.Columns() || layout.rows != grid.Rows())
        throw Engine::DataError("board text", "",
                                fmt::format("board is {} x {}, the text {} x {}", grid.Columns(),
                                            grid.Rows(), layout.columns, layout.rows));
    std::vector<Shape*> shapes;
    for (const Piece& p : layout.pieces) {
        Shape* shape = make(p.info);
        // A factory may return null to leave a shape out; the result is then shorter than the
        // layout's pieces.
        if (!shape) continue;
        controller.MoveShapeToCoordinate(*shape, p.coordinate);
        shapes.push_back(shape);
    }
    return shapes;
}

std::string BoardText::PrintRow(const ShapeRowProvider::Row& row, Colors colors) {
    std::string out;
    int previous = ShapeInfo::EmptyColor;
    for (const ShapeRowProvider::Piece& p : row) {
        const bool shape = p.info.color != ShapeInfo::EmptyColor;
        // Gaps never get a separator: ".." reads back as one gap in any case, whereas "11" from
        // two single cells would read back as one shape.
        if (shape && p.info.color == previous) out += '|';
        out.append(static_cast<std::size_t>(std::max(p.info.size, 0)),
                   shape ? ColorChar(p.info.color, colors) : '.');
        previous = p.info.color;
    }
    return out;
}

// The special colours are tested before the digits, so with the defaults colour 7 prints as 'R',
// not '7'.
char BoardText::ColorChar(int color, Colors colors) {
    if (color == colors.combo) return 'R';
    if (color == colors.disable) return 'G';
    if (color >= 1 && color <= 9) return static_cast<char>('0' + color);
    return '?';
}

std::string BoardText::Print(const OccupancyGrid& grid, Colors colors) {
    std::string out;
    for (int y = grid.Rows() - 1; y >= 0; --y) {
        const Shape* previous = nullptr;
        for (int x = 0; x < grid.Columns(); ++x) {
            const Shape* s = grid.At(x, y);
            // Cells of one shape hold the same pointer, so only a change of shape with the colour
            // unchanged needs the '|'. An empty cell resets previous to null.
            if (s && previous && s != previous && s->Color() == previous->Color()) out += '|';
            out += s ? ColorChar(s->Color(), colors) : '.';
            previous = s;
        }
        out += '\n';
    }
    return out;
}
