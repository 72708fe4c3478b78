// The playing field's geometry: columns and rows from "BOARD_SIZE", the tile size that fits the
// board's world rectangle, where each cell lies in the world, and the chequered background tiles.
#pragma once

#include <vector>

#include "board/box_grid.h"
#include "engine/scene/component.h"
#include "engine/scene/i_initializable.h"
#include "presets/preset_value.h"

class BoardTile;

class Board : public Engine::Component, public IInitializable {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // Builds the tiles once (a no-op after the first call or after creation).
    void Init() override;
    // Recomputes the tile size and rebuilds every tile from the current size and spacing.
    void UpdateBoard();

    // Columns and rows larger than this are bad data (a typo that would build millions of tiles).
    static constexpr int MaxCells = 64;
    // "BOARD_SIZE"; a size beyond 0..MaxCells is logged once and taken as no board at all.
    Engine::Vector2Int Size();
    int Columns() { return Size().x; }
    int Rows() { return Size().y; }
    float TileSize() const { return tileSize_; }
    float Spacing() const { return _spacing; }
    const BoxGrid& GetBoxGrid() const { return boxGrid_; }
    bool Initialized() const override { return initialized_; }
    const std::vector<Engine::Ref<BoardTile>>& Tiles() const { return _tiles; }
    // The world size the tiles actually cover.
    Engine::Vector2 ActiveSizeInWorld();
    Engine::Vector2 SizeInWorld() const { return _sizeInWorld; }

    // The tile standing on cell c, or nullptr outside the board.
    BoardTile* operator[](Engine::Vector2Int c) const;
    // The world centre of cell c (also for cells outside the board, by extension of the grid).
    Engine::Vector3 CellPosition(Engine::Vector2Int c);
    // The cell nearest to a world point.
    Engine::Vector2Int GetNearestCoordinate(Engine::Vector2 position);
    // The tiles of column x, highest row first.
    std::vector<BoardTile*> GetVerticalLineBoardTiles(int x) const;
    // The tiles of row y, leftmost first.
    std::vector<BoardTile*> GetHorizontalLineBoardTiles(int y) const;

    // Editor-data setters for boards built in code (tests).
    void SetSizeInWorld(Engine::Vector2 size) { _sizeInWorld = size; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetTileTemplate(BoardTile* tile);

  protected:
    void OnCreate() override;

  private:
    void DestroyExistingBoardTiles();
    void GenerateBoardTiles();
    void AddBoardTile(int x, int y);

    Engine::Ref<BoardTile> boardTileTemplate;
    Engine::Vector2 _sizeInWorld{8, 10};
    Vantrel::Presets::PresetValue<Engine::Vector2Int> sizeInfo{"BOARD_SIZE", {0, 0}, true};
    float _spacing = 0.05f;
    bool debugCoordinate = false;
    std::vector<Engine::Ref<BoardTile>> _tiles;

    float tileSize_ = 0;
    BoxGrid boxGrid_;
    bool initialized_ = false;
    int builtRows_ = 0;  // rows of the current tiles, for the tile lookup
    bool badSizeReported_ = false;
};
