/*
 * Lays out the board: UpdateBoard derives one square tile size from the configured columns, rows
 * and spacing, then replaces the tiles. Cell positions are computed from that size and the board's
 * own position, while lookups by coordinate search the tiles already built. The size is read from
 * its preset on each request, so the tiles reflect it only as of the last UpdateBoard.
 */
#include "board/board.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/board_tile.h"
#include "engine/assets/asset.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

void Board::Fields(Engine::FieldVisitor& f) {
    f("boardTileTemplate", boardTileTemplate);
    f("_sizeInWorld", _sizeInWorld);
    f("sizeInfo", sizeInfo);
    f("_spacing", _spacing);
    f("debugCoordinate", debugCoordinate);
}

Engine::Vector2Int Board::Size() {
    const Engine::Vector2Int size = sizeInfo.Value();
    // Both ends are accepted: [0, 0] passes silently as an empty board, while [65, 8] is reported
    // and becomes {0, 0}.
    if (size.x >= 0 && size.y >= 0 && size.x <= MaxCells && size.y <= MaxCells) return size;
    if (!badSizeReported_) {
        // The collection's file is where a content editor looks for the key.
        const auto* asset = dynamic_cast<const Engine::Asset*>(sizeInfo.Presets());
        const std::string file = asset && !asset->ResourcePath().empty()
                                     ? asset->ResourcePath() + ".json: "
                                     : std::string();
        Engine::Log::Error(
            fmt::format("{}\"BOARD_SIZE\" is [{}, {}], outside 0..{} columns and rows; no board "
                        "is built",
                        file, size.x, size.y, MaxCells));
    }
    badSizeReported_ = true;
    return {0, 0};
}

void Board::SetTileTemplate(BoardTile* tile) {
    boardTileTemplate = tile;
}

void Board::OnCreate() {
    Component::OnCreate();
    Init();
}

// Whichever comes first, OnCreate or an outside caller, builds the tiles; the flag makes the later
// call do nothing.
void Board::Init() {
    if (initialized_) return;
    UpdateBoard();
    initialized_ = true;
}

Engine::Vector2 Board::ActiveSizeInWorld() {
    const auto c = static_cast<float>(Columns());
    const auto r = static_cast<float>(Rows());
    return {tileSize_ * c + _spacing * (c - 1), tileSize_ * r + _spacing * (r - 1)};
}

// The tighter axis decides the tile size. With a world size of 8 by 10, spacing 0.05 and 8 by 10
// cells, the width allows 7.65 / 8 = 0.95625 and the height 9.55 / 10 = 0.955, so tiles are 0.955.
// The size must be set before the tiles are generated, since their position and scale read it.
void Board::UpdateBoard() {
    const auto c = static_cast<float>(Columns());
    const auto r = static_cast<float>(Rows());
    const float s = _spacing;
    // A board without cells (no "BOARD_SIZE") keeps a zero tile size instead of dividing by 0.
    tileSize_ = (c > 0 && r > 0) ? std::min((_sizeInWorld.x - s * (c - 1)) / c,
                                            (_sizeInWorld.y - s * (r - 1)) / r)
                                 : 0.0f;
    boxGrid_ = BoxGrid(tileSize_, s);
    DestroyExistingBoardTiles();
    GenerateBoardTiles();
    BoardTile::DebugCoordinate = debugCoordinate;
}

void Board::DestroyExistingBoardTiles() {
    for (auto& tile : _tiles)
        if (tile) Engine::Destroy(&tile->Owner());
    _tiles.clear();
}

void Board::GenerateBoardTiles() {
    // Remembered because Rows() follows the preset, while the lookup needs the row count these
    // tiles were laid out with.
    builtRows_ = Rows();
    for (int x = 0; x < Columns(); ++x)
        for (int y = 0; y < Rows(); ++y) AddBoardTile(x, y);
}

// Centres the covered area on the board. In the 8 by 10 example the width is 7.99, so with the
// board at x = 0 column 0 lies at -3.995 + 0.4775 = -3.5175 and column 1 lies 1.005 further right.
Engine::Vector3 Board::CellPosition(Engine::Vector2Int c) {
    const Engine::Vector3 p = transform().Position();
    const Engine::Vector2 a = ActiveSizeInWorld();
    const float pitch = tileSize_ + _spacing;
    return {p.x - a.x / 2 + tileSize_ / 2 + pitch * static_cast<float>(c.x),
            p.y - a.y / 2 + tileSize_ / 2 + pitch * static_cast<float>(c.y), 0};
}

void Board::AddBoardTile(int x, int y) {
    // A cell that gets no tile leaves no placeholder, which shifts the list index of later tiles.
    if (!boardTileTemplate) return;
    BoardTile* tile = Engine::Instantiate(boardTileTemplate.Get(), CellPosition({x, y}),
                                          Engine::Quaternion::Identity());
    if (!tile) return;
    tile->SetBoard(this);
    tile->SetSize(tileSize_);
    tile->transform().SetParent(&transform(), true);
    tile->SetCoordinate({x, y});
    _tiles.emplace_back(tile);
}

BoardTile* Board::operator[](Engine::Vector2Int c) const {
    // Tiles are made column by column, bottom to top, so the guess is nearly always right.
    if (!_tiles.empty() && c.x >= 0 && c.y >= 0) {
        const int rows = builtRows_;
        // With 10 rows, cell (2, 3) is expected at 2 * 10 + 3 = 23.
        const auto i = static_cast<std::size_t>(c.x) * static_cast<std::size_t>(rows) +
                       static_cast<std::size_t>(c.y);
        if (c.y < rows && i < _tiles.size())
            if (BoardTile* t = _tiles[i].Get(); t && t->Coordinate() == c) return t;
    }
    // Reached when the guess misses, for example after a skipped or destroyed tile; the coordinate
    // decides, not the list position.
    for (const auto& t : _tiles)
        if (t && t->Coordinate() == c) return t.Get();
    return nullptr;
}

Engine::Vector2Int Board::GetNearestCoordinate(Engine::Vector2 position) {
    const Engine::Vector3 p = transform().Position();
    const Engine::Vector2 origin{p.x - _sizeInWorld.x / 2 + tileSize_ / 2,
                                 p.y - _sizeInWorld.y / 2 + tileSize_ / 2};
    return boxGrid_.GetNearestCoordinateForRelativePosition(position - origin);
}

std::vector<BoardTile*> Board::GetVerticalLineBoardTiles(int x) const {
    std::vector<BoardTile*> out;
    for (const auto& t : _tiles)
        if (t && t->Coordinate().x == x) out.push_back(t.Get());
    // Sorted explicitly, so the promised order does not depend on how the tiles were created.
    std::sort(out.begin(), out.end(),
              [](BoardTile* a, BoardTile* b) { return a->Coordinate().y > b->Coordinate().y; });
    return out;
}

std::vector<BoardTile*> Board::GetHorizontalLineBoardTiles(int y) const {
    std::vector<BoardTile*> out;
    for (const auto& t : _tiles)
        if (t && t->Coordinate().y == y) out.push_back(t.Get());
    std::sort(out.begin(), out.end(),
              [](BoardTile* a, BoardTile* b) { return a->Coordinate().x < b->Coordinate().x; });
    return out;
}
