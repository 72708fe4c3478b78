/*
 * Turns a game into its JSON text and back. ToJson writes the fields as they stand, without
 * checking them. Parse works in three stages and stops at the first that fails: the engine reads
 * the document, ParseDocument checks types and copies the values, and Inconsistency checks that
 * those values make a possible game. The last stage relies on the one before it, which has already
 * matched columns and rows to the caller's board, so the cell grid gets a known size.
 */
#include "game/saved_game.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "board/shape_infos.h"
#include "engine/serialization/json_document.h"

namespace {

using nlohmann::json;

// Shared by ToJson and Parse so that the writer and the reader agree; files already saved carry
// this text.
constexpr std::string_view kFormat = "slidefall-game";

// An array of exactly `count` ints.
std::optional<std::vector<int>> IntArray(const json& value, std::size_t count) {
    // The exact count is what lets callers index the result without a check of their own.
    if (!value.is_array() || value.size() != count) return std::nullopt;
    std::vector<int> out;
    for (const auto& v : value) {
        auto n = Engine::IntFromJson(v);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

// Size and colour must both match the same catalogue item. The disabled colour is refused first,
// even if an item carries it.
bool IsActiveKind(const ShapeInfos& catalogue, ShapeInfo info) {
    if (info.color == catalogue.DisableColor()) return false;
    for (const auto& item : catalogue.Items())
        if (item.Info() == info) return true;
    return false;
}

// Compares sizes only, since the caller has already found the colour to be EmptyColor.
bool IsGapSize(const ShapeInfos& catalogue, int size) {
    for (const auto& gap : catalogue.EmptyShapeInfos())
        if (gap.size == size) return true;
    return false;
}

// The consistency checks of a parsed game against its board and catalogue; "" when it holds.
std::string Inconsistency(const SavedGame& game, const ShapeInfos& catalogue) {
    // Restored, it would leave the player no move.
    if (game.shapes.empty()) return "there is no shape on the board";
    // One entry per cell, row after row, 0 for free and 1 for taken. With 8 columns, cell (3, 2)
    // is entry 2 * 8 + 3 = 19.
    std::vector<int> cells(static_cast<std::size_t>(game.columns * game.rows), 0);
    for (const auto& s : game.shapes) {
        const std::string where =
            fmt::format("shape of size {} at ({}, {})", s.info.size, s.x, s.y);
        if (!IsActiveKind(catalogue, s.info))
            return fmt::format("{} has size {} and colour {}, which the catalogue lacks", where,
                               s.info.size, s.info.color);
        // Compared without a sum: x may be anything a file holds, up to 2^31 - 1.
        if (s.info.size < 1 || s.info.size > game.columns || s.x < 0 ||
            s.x > game.columns - s.info.size || s.y < 0 || s.y >= game.rows)
            return fmt::format("{} is off the {}x{} board", where, game.columns, game.rows);
        // Depends on the bounds test above, which keeps each index inside the grid. On 8 columns a
        // shape of size 3 may start at column 5 at most, taking 5, 6 and 7.
        for (int i = 0; i < s.info.size; ++i) {
            int& cell = cells[static_cast<std::size_t>(s.y * game.columns + s.x + i)];
            if (cell) return fmt::format("{} overlaps another shape", where);
            cell = 1;
        }
    }
    for (int y = 0; y < game.rows; ++y) {
        int filled = 0;
        for (int x = 0; x < game.columns; ++x)
            filled += cells[static_cast<std::size_t>(y * game.columns + x)];
        // Between turns every full row has broken.
        if (filled == game.columns) return fmt::format("row {} is full", y);
    }
    if (game.next.empty()) return "the next row is empty";
    // The column where the next piece must begin. Pieces have to be in order and touch: sizes 2, 3
    // and 1 must stand at columns 0, 2 and 5.
    int x = 0;
    for (const auto& p : game.next) {
        const bool known = p.info.color == ShapeInfo::EmptyColor ? IsGapSize(catalogue, p.info.size)
                                                                 : IsActiveKind(catalogue, p.info);
        if (!known || p.info.size < 1)
            return fmt::format(
                "the next row holds size {} and colour {}, which the catalogue lacks", p.info.size,
                p.info.color);
        if (p.x != x)
            return fmt::format("the next row has a piece at column {} instead of {}", p.x, x);
        // Written as a subtraction so that a huge size from the file cannot overflow a sum; x
        // never exceeds columns here, so the right side is at least 0.
        if (p.info.size > game.columns - x)
            return fmt::format("the next row is more than {} cells wide", game.columns);
        x += p.info.size;
    }
    if (game.score < 0) return "the score is negative";
    if (game.score > SavedGame::MaxScore)
        return fmt::format("the score {} is more than a game reaches", game.score);
    if (game.random == std::array<std::uint32_t, 4>{}) return "the row stream's state is zero";
    return "";
}

std::optional<SavedGame> ParseDocument(const json& document, int columns, int rows,
                                       std::string& reason) {
    auto version = document.find("version");
    const std::optional<int> v =
        version == document.end() ? std::nullopt : Engine::IntFromJson(*version);
    // Settled before the other members are looked up, so a newer file is reported as newer and not
    // as lacking some member.
    if (!v || *v < 1) {
        reason = "no valid \"version\"";
        return std::nullopt;
    }
    if (*v > SavedGame::Version) {
        reason = fmt::format("version {} is newer than this game's {}", *v, SavedGame::Version);
        return std::nullopt;
    }
    SavedGame game;
    // The pointer refers into the document, which must outlive its use; nothing is copied.
    auto member = [&](const char* name) -> const json* {
        auto it = document.find(name);
        if (it == document.end()) {
            reason = fmt::format("no \"{}\"", name);
            return nullptr;
        }
        return &*it;
    };
    const json* board = member("board");
    const json* score = member("score");
    const json* continueUsed = member("continueUsed");
    const json* random = member("random");
    const json* next = member("next");
    const json* shapes = member("shapes");
    // All six lookups have run by now, so with several members absent the reason names the last
    // one: without "score" and "next" it says "next".
    if (!board || !score || !continueUsed || !random || !next || !shapes) return std::nullopt;

    auto size = IntArray(*board, 2);
    if (!size) {
        reason = "\"board\" is not [columns, rows]";
        return std::nullopt;
    }
    // The board must match exactly; positions are not fitted to another size.
    if ((*size)[0] != columns || (*size)[1] != rows) {
        reason = fmt::format("it is for a {}x{} board, this one is {}x{}", (*size)[0], (*size)[1],
                             columns, rows);
        return std::nullopt;
    }
    game.columns = columns;
    game.rows = rows;
    auto scoreValue = Engine::IntFromJson(*score);
    if (!scoreValue || !continueUsed->is_boolean()) {
        reason = "\"score\" or \"continueUsed\" is of the wrong type";
        return std::nullopt;
    }
    game.score = *scoreValue;
    game.continueUsed = continueUsed->get<bool>();
    if (!random->is_array() || random->size() != 4) {
        reason = "\"random\" is not four numbers";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const json& word = (*random)[i];
        // Negative and fractional numbers fail the first test. The value is compared at 64 bits
        // because narrowing first would turn 4294967296 into 0 and let it pass.
        if (!word.is_number_unsigned() ||
            word.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            reason = "\"random\" is not four 32-bit numbers";
            return std::nullopt;
        }
        game.random[i] = static_cast<std::uint32_t>(word.get<std::uint64_t>());
    }
    if (!next->is_array() || !shapes->is_array()) {
        reason = "\"next\" or \"shapes\" is not a list";
        return std::nullopt;
    }
    for (const auto& p : *next) {
        auto v3 = IntArray(p, 3);
        if (!v3) {
            reason = "a piece of \"next\" is not [size, colour, x]";
            return std::nullopt;
        }
        // Follows the order ToJson writes: [2, 1, 4] becomes size 2, colour 1, column 4.
        game.next.push_back({{(*v3)[0], (*v3)[1]}, (*v3)[2]});
    }
    for (const auto& s : *shapes) {
        auto v4 = IntArray(s, 4);
        if (!v4) {
            reason = "a shape is not [size, colour, x, y]";
            return std::nullopt;
        }
        game.shapes.push_back({{(*v4)[0], (*v4)[1]}, (*v4)[2], (*v4)[3]});
    }
    // Absence is normal and means an endless game. A "daily" that is present but unreadable
    // refuses the whole file, so a daily game is not resumed as an endless one.
    if (auto daily = document.find("daily"); daily != document.end()) {
        game.daily = DailySave::FromJson(*daily, reason);
        if (!game.daily) return std::nullopt;
    }
    return game;
}

}  // namespace

std::string SavedGame::ToJson() const {
    json nextRow = json::array();
    // The braces make an array of three numbers, the form IntArray expects when reading; a change
    // of order here needs the same change in ParseDocument.
    for (const auto& p : next) nextRow.push_back({p.info.size, p.info.color, p.x});
    json placed = json::array();
    for (const auto& s : shapes) placed.push_back({s.info.size, s.info.color, s.x, s.y});
    // A braced list whose items are all pairs starting with a string becomes a JSON object, while
    // {columns, rows} starts with a number and becomes an array.
    json document = {{"format", kFormat},
                     {"version", Version},
                     {"board", {columns, rows}},
                     {"score", score},
                     {"continueUsed", continueUsed},
                     {"random", random},
                     {"next", std::move(nextRow)},
                     {"shapes", std::move(placed)}};
    if (daily) document["daily"] = daily->ToJson();
    return document.dump() + "\n";
}

std::optional<SavedGame> SavedGame::Parse(std::string_view bytes, int columns, int rows,
                                          const ShapeInfos& catalogue, std::string& reason) {
    const std::optional<json> document =
        Engine::ParseFormattedDocument(bytes, kFormat, "saved game", reason);
    if (!document) return std::nullopt;
    auto game = ParseDocument(*document, columns, rows, reason);
    if (!game) return std::nullopt;
    // An empty text means no fault was found, so each failure in Inconsistency must return some
    // words, and reason is left empty on success.
    reason = Inconsistency(*game, catalogue);
    if (!reason.empty()) return std::nullopt;
    return game;
}
