// The next-row preview below the board: one marker per shape of the row that the next turn adds,
// showing its place, its width and its colour (a rainbow's glowing).
#pragma once

#include <vector>

#include "board/shape_row_provider.h"
#include "engine/scene/component.h"

class BoardLogicController;
class NextShapeViewerTile;

class BoardNextShapeViewer : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The row shown now.
    const ShapeRowProvider::Row& Row() const { return _row; }
    // The markers shown now.
    const std::vector<Engine::Ref<NextShapeViewerTile>>& Tiles() const { return _tiles; }

  protected:
    void OnUpdate() override;

  private:
    void UpdateRow();
    void SetRow(const ShapeRowProvider::Row& row);
    void Rebuild();

    Engine::Ref<NextShapeViewerTile> _nextShapeViewerTileTemplate;
    Engine::Ref<BoardLogicController> _logicController;
    std::vector<Engine::Ref<NextShapeViewerTile>> _tiles;
    ShapeRowProvider::Row _row;
};
