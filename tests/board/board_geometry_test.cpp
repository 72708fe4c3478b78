// Where the board puts things on the real play scene and on a bare board: tile grid, colours and
// rounding, the hit box of a shape, and the preview that names the next row.
#include <gtest/gtest.h>

#include "../game/play_fixture.h"
#include "board/board_next_shape_viewer.h"
#include "board/board_tile.h"
#include "board/next_shape_viewer_tile.h"
#include "board_test_rig.h"
#include "engine/physics/box_collider_2d.h"
#include "presets/preset_value.h"

using Engine::Vector2Int;
using SlidefallTest::HeadlessApp;

namespace {

TEST(BoardGeometryTest, TilesSizeColoursAndRoundingOfAnEightByTenBoard) {
    HeadlessApp app;
    BoardTest::BoardRig rig;
    Board* b = rig.board;
    b->SetSizeInWorld({8, 12});
    b->UpdateBoard();
    app.Step();
    EXPECT_FLOAT_EQ(b->TileSize(), 0.95625f);
    EXPECT_FLOAT_EQ(b->ActiveSizeInWorld().x, 8.0f);
    EXPECT_EQ(b->Tiles().size(), 80u);
    using Vantrel::Presets::PresetValue;
    const Engine::Color odd = PresetValue<Engine::Color>("BOARD_ODD_BOX", {}, true).Value();
    const Engine::Color even = PresetValue<Engine::Color>("BOARD_EVEN_BOX", {}, true).Value();
    EXPECT_EQ((*b)[Vector2Int(0, 0)]->GetColor(), even);
    EXPECT_EQ((*b)[Vector2Int(1, 0)]->GetColor(), odd);
    EXPECT_EQ((*b)[Vector2Int(0, 1)]->GetColor(), odd);
    EXPECT_EQ((*b)[Vector2Int(1, 1)]->GetColor(), even);
    EXPECT_EQ((*b)[Vector2Int(-1, 0)], nullptr);
    EXPECT_EQ((*b)[Vector2Int(8, 0)], nullptr);
    // Half-way between two columns goes to the even one.
    const float x2 = b->CellPosition({2, 0}).x, x3 = b->CellPosition({3, 0}).x,
                x4 = b->CellPosition({4, 0}).x, y = b->CellPosition({0, 0}).y;
    EXPECT_EQ(b->GetNearestCoordinate({(x2 + x3) / 2, y}).x, 2);
    EXPECT_EQ(b->GetNearestCoordinate({(x3 + x4) / 2, y}).x, 4);
    // Init again builds nothing new; tile (0, 0) is the lower left of a centred block.
    const auto before = b->Tiles();
    b->Init();
    EXPECT_EQ(b->Tiles(), before);
    EXPECT_NEAR(b->CellPosition({0, 0}).x, b->transform().Position().x - 4 + 0.95625f / 2, 1e-4);
}

TEST(BoardGeometryTest, HitBoxCoversExactlyTheShapesCellsAndTheirGaps) {
    HeadlessApp app;
    GameTest::PlayScene scene(app, "..333...");
    Shape* s = scene.At(2, 0);
    auto* box = s->Collider();
    ASSERT_NE(box, nullptr);
    // Three cells and the two gaps between them; one cell high.
    const float tile = scene.board->TileSize(), gap = scene.board->Spacing();
    const auto lossy = s->transform().LossyScale();
    EXPECT_NEAR(box->size.x * lossy.x, 3 * tile + 2 * gap, 1e-4);
    EXPECT_NEAR(box->size.y * lossy.y, tile, 1e-4);
}

// The preview shows exactly the row that rises at the next turn: columns and sizes.
TEST(BoardGeometryTest, PreviewIsTheRowThatRises) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        HeadlessApp app;
        GameTest::PlayScene scene(app, "1.......");
        scene.random = Engine::RandomState(seed);
        scene.logic->RowProvider().Next();  // a waiting row exists, as after the opening
        app.Step();
        auto* viewer = app.World().FindObjectOfType<BoardNextShapeViewer>();
        ASSERT_NE(viewer, nullptr);
        std::vector<std::pair<int, int>> shown;
        for (const auto& t : viewer->Tiles()) shown.emplace_back(t->CoordinateX(), t->Size());
        const std::vector<ShapeRowProvider::Piece> pieces(
            scene.logic->RowProvider().WaitingNextRow().begin(),
            scene.logic->RowProvider().WaitingNextRow().end());
        scene.Drag({0, 0}, 7);
        ASSERT_TRUE(scene.RunUntilIdle());
        std::vector<std::pair<int, int>> risen;
        for (const auto& p : pieces) {
            if (!p.info.IsShape()) continue;
            risen.emplace_back(p.x, p.info.size);
            // A generated row is never full by itself, so it stands whole on row 0.
            Shape* s = scene.At(p.x, 0);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->Coordinate().x, p.x);
            EXPECT_EQ(s->Size(), p.info.size);
            EXPECT_EQ(s->Color(), p.info.color);
        }
        EXPECT_EQ(shown, risen);
    }
}

}  // namespace
