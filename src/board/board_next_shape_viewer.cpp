/*
 * Asks the logic controller for the waiting row on every update and shows one marker per shape in
 * it. A changed row is stored, then the old markers are destroyed and new ones made; none is
 * reused. Without a controller the last row and its markers stay.
 */
#include "board/board_next_shape_viewer.h"

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_tile.h"
#include "board/next_shape_viewer_tile.h"
#include "engine/scene/world.h"

void BoardNextShapeViewer::Fields(Engine::FieldVisitor& f) {
    f("_nextShapeViewerTileTemplate", _nextShapeViewerTileTemplate);
    f("_logicController", _logicController);
}

void BoardNextShapeViewer::OnUpdate() {
    Component::OnUpdate();
    UpdateRow();
}

void BoardNextShapeViewer::UpdateRow() {
    if (!_logicController) return;
    // RowProvider makes the provider on first use, so this poll may be what creates it.
    SetRow(_logicController->RowProvider().WaitingNextRow());
}

void BoardNextShapeViewer::SetRow(const ShapeRowProvider::Row& row) {
    // Rows are the same when they hold the same piece array: only a new row rebuilds.
    if (row.SameAs(_row)) return;
    _row = row;
    Rebuild();
}

void BoardNextShapeViewer::Rebuild() {
    for (auto& t : _tiles)
        if (t) Engine::Destroy(&t->Owner());
    _tiles.clear();
    if (!_nextShapeViewerTileTemplate || !_logicController) return;
    Board* board = _logicController->GetBoard();
    if (!board) return;
    for (const auto& piece : _row) {
        if (!piece.info.IsShape()) continue;
        auto* tile = Engine::Instantiate(_nextShapeViewerTileTemplate.Get(), std::nullopt,
                                         std::nullopt, &transform());
        if (!tile) continue;
        // Only x comes from the board: the marker takes the world x of its column's tile in row 0
        // and keeps its own y and z.
        if (BoardTile* column = (*board)[{piece.x, 0}]) {
            Engine::Vector3 p = tile->transform().Position();
            p.x = column->transform().Position().x;
            tile->transform().SetPosition(p);
        }
        tile->Init(piece.x, piece.info, board->TileSize(), board->Spacing());
        _tiles.emplace_back(tile);
    }
}
