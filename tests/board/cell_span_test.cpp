// What is drawn over a shape's cells covers those cells and the gaps between them: the picture,
// the hit box, the rainbow overlays and the bursts; a rising row lands on its tiles without a snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "board/break_effect.h"
#include "board_test_rig.h"

using BoardTest::BoardRig;
using SlidefallTest::HeadlessApp;

namespace {

struct Extent {
    float left, right;
};

Extent Of(const Engine::SpriteRenderer& r) {
    const float x = r.transform().Position().x, w = r.BoundsSize().x;
    return {x - w / 2, x + w / 2};
}

class CellSpanTest : public ::testing::Test {
  protected:
    // The outer edges of cells first..last of the bottom row.
    Extent Cells(int first, int last) {
        const float half = rig.board->TileSize() / 2;
        return {rig.board->CellPosition({first, 0}).x - half,
                rig.board->CellPosition({last, 0}).x + half};
    }
    HeadlessApp app;
    BoardRig rig;
};

constexpr float kTolerance = 1e-4f;

// A board whose bottom row is `row` and whose other rows are empty.
std::string BottomRow(const std::string& row) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += "........\n";
    return text + row;
}

TEST_F(CellSpanTest, APictureAndItsHitBoxEndFlushWithTheLastCell) {
    ASSERT_GT(rig.board->Spacing(), 0);
    for (const char* row : {"1.......", "11......", "111.....", "1111...."}) {
        SCOPED_TRACE(row);
        const auto shapes = rig.Load(BottomRow(row));
        ASSERT_EQ(shapes.size(), 1u);
        Shape& shape = *shapes[0];
        const int n = shape.Size();
        ASSERT_NE(shape.Renderer(), nullptr);
        const Extent drawn = Of(*shape.Renderer()), cells = Cells(0, n - 1);
        EXPECT_NEAR(drawn.left, cells.left, kTolerance);
        EXPECT_NEAR(drawn.right, cells.right, kTolerance);
        // A finger in a gap between two of its cells, or just inside its last one, finds it.
        const float y = rig.board->CellPosition({0, 0}).y;
        for (int i = 0; i + 1 < n; ++i) {
            const float gap =
                (rig.board->CellPosition({i, 0}).x + rig.board->CellPosition({i + 1, 0}).x) / 2;
            EXPECT_TRUE(shape.Collider()->OverlapPoint({gap, y})) << "gap " << i;
        }
        EXPECT_TRUE(shape.Collider()->OverlapPoint({cells.right - 0.01f, y}));
        EXPECT_FALSE(shape.Collider()->OverlapPoint({cells.right + 0.01f, y}));
    }
}

TEST_F(CellSpanTest, RainbowOverlaysTileTheWholeShapeWithoutOverlapping) {
    const auto shapes = rig.Load(BottomRow("RRRR...."));
    ASSERT_EQ(shapes.size(), 1u);
    Shape& shape = *shapes[0];
    ASSERT_TRUE(shape.IsComboShape());
    shape.StartRoutine(shape.ComboAnim());
    const auto& overlays = shape.ComboRenderers();
    ASSERT_EQ(overlays.size(), 4u);
    std::vector<Extent> parts;
    for (const auto& o : overlays) parts.push_back(Of(*o));
    std::sort(parts.begin(), parts.end(), [](Extent a, Extent b) { return a.left < b.left; });
    const Extent cells = Cells(0, 3);
    EXPECT_NEAR(parts.front().left, cells.left, kTolerance);
    EXPECT_NEAR(parts.back().right, cells.right, kTolerance);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        EXPECT_NEAR(parts[i].right, parts[i + 1].left, kTolerance) << "between " << i;
}

TEST_F(CellSpanTest, ARisingRowLandsOnItsTilesWithoutASnap) {
    const auto shapes = rig.Load(BottomRow("11......"));
    ASSERT_EQ(shapes.size(), 1u);
    Engine::Ref<Shape> shape(shapes[0]);
    rig.ScriptRows({"1234123."});  // a row under it that neither breaks nor lets it fall
    const float pitch = rig.board->GetBoxGrid().Pitch();
    std::vector<float> ys{shape->transform().Position().y};
    auto done = std::make_shared<bool>(false);
    rig.logic->StartRoutine(BoardTest::Detail::Flagged(rig.logic->AddRowAndContinue(), done));
    for (int frame = 0; frame < 600 && !*done && shape; ++frame) {
        app.Step();
        ys.push_back(shape->transform().Position().y);
    }
    ASSERT_TRUE(*done && shape);
    EXPECT_EQ(shape->Coordinate(), (Engine::Vector2Int{0, 1}));
    EXPECT_NEAR(ys.back() - ys.front(), pitch, kTolerance);
    // The rise eases out: its last steps are short. A jump onto the tile would be the gap.
    float last = 0;
    for (std::size_t i = 1; i < ys.size(); ++i)
        if (ys[i] != ys[i - 1]) last = ys[i] - ys[i - 1];
    EXPECT_LT(last, rig.board->Spacing() / 2) << "the last step of the rise";
}

}  // namespace
