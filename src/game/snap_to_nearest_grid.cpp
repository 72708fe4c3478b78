/*
 * Waits for the live board, then changes a UI element's height once so that its bottom meets a
 * cell edge. The element's lower corner goes from screen to world space, where the nearest tile
 * gives the edge to meet. That edge goes back to screen pixels, and the difference, in canvas
 * units, is added to the height.
 */
#include "game/snap_to_nearest_grid.h"

#include <limits>

#include "board/board.h"
#include "board/board_tile.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/level_manager.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {
Board* LiveBoard() {
    LevelManager* level = LevelManager::Instance();
    return level ? level->GetBoard() : nullptr;
}
}  // namespace

void SnapToNearestGrid::Fields(Engine::FieldVisitor& f) {
    f("_edge", _edge);
}

void SnapToNearestGrid::OnStart() {
    Component::OnStart();
    StartRoutine(SnapRoutine());
}

Engine::Routine SnapToNearestGrid::SnapRoutine() {
    // Looks the board up afresh at each poll, since the level manager or its board may not exist
    // yet.
    auto ready = [] {
        Board* board = LiveBoard();
        return board && board->Initialized();
    };
    if (!ready()) co_await Engine::WaitUntil(ready);
    Snap();
}

float SnapToNearestGrid::ScreenWidthToCanvas(float w) const {
    const Engine::Canvas* canvas = GetComponentInParent<Engine::Canvas>();
    const Engine::Vector2Int screen = Engine::Screen::Size();
    if (!canvas || screen.y <= 0) return w;
    // Scales by height: with a canvas 1920 units high on a 960 pixel screen, 10 pixels become 20
    // units. Without a canvas the length is returned unchanged.
    const float height = canvas->RootFrame(screen).size.y;
    return height * w / static_cast<float>(screen.y);
}

void SnapToNearestGrid::Snap() {
    Engine::RectTransform* rect = OwnRect();
    Engine::Camera* camera = Engine::Camera::main();
    Board* board = LiveBoard();
    if (!rect || !camera || !board) return;
    const Vector2 b = rect->ScreenRect().min;
    if (_edge != Edge::Bottom) {
        Engine::Log::Error("Not Implemented");
        return;
    }
    const Vector3 w = camera->ScreenToWorldPoint({b.x, b.y, 0});
    const BoardTile* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& tile : board->Tiles()) {
        if (!tile) continue;
        const Vector3 c = tile->transform().Position();
        // Squared distances order the tiles just as real ones would, without a root; on a tie the
        // earlier tile stays.
        const float d = (c.x - w.x) * (c.x - w.x) + (c.y - w.y) * (c.y - w.y);
        if (d < best) {
            best = d;
            nearest = tile.Get();
        }
    }
    if (!nearest) return;
    const float cy = nearest->transform().Position().y;
    const float half = board->TileSize() / 2;
    // Takes the tile edge on the corner's side of the centre. With tile size 1 and a centre at 2,
    // a corner at 1.7 gives 1.5 and one at 2.3 gives 2.5.
    const float snapY = cy > w.y ? cy - half : cy + half;
    const float e = camera->WorldToScreenPoint({w.x, snapY, w.z}).y;
    Vector2 size = rect->SizeDelta();
    // Positive when the edge lies below the corner: 100 - 80 adds 20 pixels of height, 100 - 120
    // takes 20 away.
    size.y += ScreenWidthToCanvas(b.y - e);
    rect->SetSizeDelta(size);
}
