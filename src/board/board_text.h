// Boards as text, for tests and the simulator: one line per row from the top row down, one
// character per cell. '.' is empty, '1'-'9' a cell of a shape of that colour, 'R' rainbow, 'G'
// grey; a run of one character is one shape, and '|' (taking no cell) splits a run into two
// neighbouring shapes of the same colour: "11|1.222R".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/shape_info.h"
#include "board/shape_row_provider.h"
#include "engine/math/vector.h"

class BoardShapeController;
class OccupancyGrid;
class Shape;

class BoardText {
  public:
    // The colours behind 'R' and 'G' (the catalogue's rainbow and grey).
    struct Colors {
        int combo = 7;
        int disable = 0;
    };
    // One shape of a text board.
    struct Piece {
        Engine::Vector2Int coordinate;  // leftmost cell
        ShapeInfo info;
        bool operator==(const Piece&) const = default;
    };
    // A parsed board: its size and its shapes, top row first, left to right.
    struct Layout {
        int columns = 0;
        int rows = 0;
        std::vector<Piece> pieces;
    };
    // Makes a shape of a kind (the caller decides how: a template, a bare object).
    using ShapeFactory = std::function<Shape*(ShapeInfo info)>;

    // The colours of the loaded catalogue, or the defaults when there is none.
    static Colors CatalogueColors();

    // Parses a board; surrounding blank lines and each line's indentation are ignored. Throws
    // Engine::DataError for an unknown character or rows of different widths.
    static Layout Parse(std::string_view text, Colors colors = CatalogueColors());
    // Parses one row (no line breaks) into the pieces of a generated row, gaps included.
    static ShapeRowProvider::Row ParseRow(std::string_view text, Colors colors = CatalogueColors());
    // Makes every shape of `text` with `make` and adds it to the controller's grid. Returns the
    // shapes in Layout order.
    static std::vector<Shape*> Load(std::string_view text, BoardShapeController& controller,
                                    const ShapeFactory& make, Colors colors = CatalogueColors());
    // The grid as text; neighbouring shapes of one colour are split by '|'.
    static std::string Print(const OccupancyGrid& grid, Colors colors = CatalogueColors());
    // One generated row in ParseRow's form (gaps as '.'), the pieces packed from column 0.
    static std::string PrintRow(const ShapeRowProvider::Row& row,
                                Colors colors = CatalogueColors());
    // The character of a colour ('?' for a colour with none).
    static char ColorChar(int color, Colors colors);
};
