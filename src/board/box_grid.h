// The cell pitch of the board: maps cell coordinates to positions relative to cell (0, 0) and back,
// plus the neighbourhood helpers of a set of cells.
#pragma once

#include <vector>

#include "engine/math/vector.h"

class BoxGrid {
  public:
    // A grid of square tiles of `tileSize` with `spacing` between neighbours.
    BoxGrid(float tileSize = 0, float spacing = 0) : _tileSize(tileSize), _spacing(spacing) {}

    // Edge length of one tile in world units.
    float TileSize() const { return _tileSize; }
    // Gap between neighbouring tiles in world units.
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Distance between the centres of two neighbouring cells.
    float Pitch() const { return _tileSize + _spacing; }
    // The width of `cells` neighbouring cells with the gaps between them: what a picture laid
    // over them must cover to end flush with the last one.
    float Span(int cells) const {
        return cells <= 0 ? 0
                          : _tileSize * static_cast<float>(cells) +
                                _spacing * static_cast<float>(cells - 1);
    }
    // The offset of the middle of `cells` neighbouring cells from the centre of the first one.
    float SpanCentre(int cells) const {
        return cells <= 0 ? 0 : Pitch() * static_cast<float>(cells - 1) * 0.5f;
    }

    // The offset of cell c's centre from cell (0, 0)'s centre.
    Engine::Vector2 GetRelativePositionForCoordinate(Engine::Vector2Int c) const;
    // The cell whose centre is nearest to the offset p (halves round to the even neighbour).
    Engine::Vector2Int GetNearestCoordinateForRelativePosition(Engine::Vector2 p) const;
    // The offset that undoes `rel`.
    Engine::Vector2Int InverseCoordinate(Engine::Vector2Int base, Engine::Vector2Int rel) const;
    // `rel` from `base`, re-expressed from `newBase`.
    static Engine::Vector2Int RelativeCoordinate(Engine::Vector2Int base, Engine::Vector2Int rel,
                                                 Engine::Vector2Int newBase);
    // The four neighbours of c: above, right, below, left.
    static std::vector<Engine::Vector2Int> GetAdjacentCoordinates(Engine::Vector2Int c);
    // The neighbours of a set of cells that are outside the set, each once, in first-seen order.
    static std::vector<Engine::Vector2Int> GetAdjacentCoordinates(
        const std::vector<Engine::Vector2Int>& set);
    // The mean of the cells; (0, 0) for an empty set.
    static Engine::Vector2 GetCenterOfGravityCoordinate(const std::vector<Engine::Vector2Int>& set);

  private:
    float _tileSize;
    float _spacing;
};
