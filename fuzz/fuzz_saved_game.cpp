// Feeds arbitrary bytes to the saved game's reader: it never crashes or throws, whatever it takes
// is a game the board can hold (shapes inside it, none overlapping, no full row, a next row laid
// from column 0), and what it takes writes back to bytes that read as the same game. Mutations
// keep the document whole half the time and push its numbers to the edges of their types.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "board/shape_infos.h"
#include "game/saved_game.h"
#include "json_mutator.h"

namespace {

// The authored kinds (sizes 1-4, colours 0-6, rainbow 7 up to size 3, grey 0), built here:
// the catalogue file would need the resource folder.
const ShapeInfos& Catalogue() {
    static ShapeInfos* catalogue = [] {
        auto* c = new ShapeInfos();
        std::vector<ShapeInfos::ShapeInfo> items;
        for (int size = 1; size <= 4; ++size)
            for (int color = 0; color <= (size < 4 ? 7 : 6); ++color)
                items.push_back({size, color, {}, 1.0f});
        c->Set(7, 0, std::move(items));
        return c;
    }();
    return *catalogue;
}

void Check(const SavedGame& g) {
    std::vector<char> cells(static_cast<std::size_t>(g.columns * g.rows));
    for (const auto& s : g.shapes) {
        if (s.info.size < 1 || s.info.color <= 0 || s.x < 0 || s.y < 0 || s.y >= g.rows ||
            s.x + s.info.size > g.columns)
            std::abort();
        for (int i = 0; i < s.info.size; ++i) {
            char& c = cells[static_cast<std::size_t>(s.y * g.columns + s.x + i)];
            if (c) std::abort();
            c = 1;
        }
    }
    for (int y = 0; y < g.rows; ++y) {
        int filled = 0;
        for (int x = 0; x < g.columns; ++x)
            filled += cells[static_cast<std::size_t>(y * g.columns + x)];
        if (filled == g.columns) std::abort();
    }
    int x = 0;
    for (const auto& p : g.next) {
        if (p.x != x || p.info.size < 1) std::abort();
        x += p.info.size;
    }
    if (g.next.empty() || x > g.columns || g.score < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string reason;
    auto game = SavedGame::Parse(bytes, 8, 10, Catalogue(), reason);
    if (!game) {
        if (reason.empty()) std::abort();  // every refusal says why
        return 0;
    }
    Check(*game);
    auto again = SavedGame::Parse(game->ToJson(), 8, 10, Catalogue(), reason);
    if (!again || !(*again == *game)) std::abort();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
    return Fuzz::MutateJsonOrBytes(data, size, maxSize, seed);
}
