// Feeds arbitrary text to the board text parser: bad text is a DataError, and a parsed board's
// shapes lie inside it without overlapping.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "board/board_text.h"
#include "engine/core/errors.h"

namespace {

void CheckLayout(const BoardText::Layout& layout) {
    if (layout.columns < 0 || layout.rows < 0) std::abort();
    std::vector<char> taken(static_cast<std::size_t>(layout.columns) *
                            static_cast<std::size_t>(layout.rows));
    for (const BoardText::Piece& p : layout.pieces) {
        const int x = p.coordinate.x, y = p.coordinate.y;
        if (p.info.size < 1 || !p.info.IsShape() || x < 0 || y < 0 || y >= layout.rows ||
            x + p.info.size > layout.columns)
            std::abort();
        for (int c = x; c < x + p.info.size; ++c) {
            char& cell = taken[static_cast<std::size_t>(y) * layout.columns + c];
            if (cell) std::abort();
            cell = 1;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Fixed colours: the catalogue would need the resource folder.
    const BoardText::Colors colors{7, 0};
    try {
        CheckLayout(BoardText::Parse(text, colors));
    } catch (const Engine::DataError&) {
    }
    if (text.find('\n') == std::string_view::npos) {
        try {
            BoardText::ParseRow(text, colors);
        } catch (const Engine::DataError&) {
        }
    }
    return 0;
}
