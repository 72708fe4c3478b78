// The grey fill of a lost game and the next-row preview, frame by frame at 1/60 s.
#include <gtest/gtest.h>

#include "board/next_shape_viewer_tile.h"
#include "board/shape_infos.h"
#include "board_test_rig.h"
#include "presets/preset_value.h"

using BoardTest::BoardRig;
using SlidefallTest::HeadlessApp;

namespace {

// Each test runs on its own app and board, since gtest builds a new fixture object per test.
// Members are built in the order they are declared and destroyed in reverse, so the app is up
// before the rig is made and outlives it. Keep the app first.
class PresentationTest : public ::testing::Test {
  protected:
    HeadlessApp app;
    BoardRig rig;
};

// A null renderer gives -1, a value no real alpha has, so the equality checks and the lower bound
// below fail on it instead of crashing.
float Alpha(Engine::SpriteRenderer* r) {
    return r ? r->GetColor().a : -1;
}

TEST_F(PresentationTest, FillOnAnEmptyBoardOnlyPauses) {
    int frames = 0;
    // With no shapes there is nothing to fade, so only the opening pause is left to run. At 60
    // frames a second 0.2 s is 12 frames, and one frame either way is allowed.
    ASSERT_TRUE(BoardTest::RunToEnd(app, *rig.fill, rig.fill->Run(), 100, &frames));
    EXPECT_NEAR(frames, 12, 1);  // 0.2 s
    EXPECT_TRUE(rig.fill->DisableRenderers().empty());
}

TEST_F(PresentationTest, FillFadesEveryShapeToGreyAtThePresetSpeedAndClearUndoesIt) {
    // The speed is read from the preset, so the frame counts below follow it when it is tuned. It
    // must be above zero because the length of the fade is found by dividing by it.
    const float speed = Vantrel::Presets::PresetValue<float>("FILL_ANIMATION_SPEED", 0).Value();
    ASSERT_GT(speed, 0) << "FILL_ANIMATION_SPEED must be authored";
    rig.Load(R"(........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ........
                                    ..3.....
                                    1122.R44)");
    const auto shapes = rig.shapes->Shapes();  // the order Run makes the copies in
    auto done = std::make_shared<bool>(false);
    // The lambda captures nothing and takes what it needs as parameters. A coroutine copies its
    // parameters into its own frame, while captures would live in the lambda object, which is gone
    // at the end of this statement, long before the routine ends.
    rig.fill->StartRoutine([](BoardFillAnimator* f, std::shared_ptr<bool> d) -> Engine::Routine {
        co_await f->Run();
        *d = true;
    }(rig.fill, done));
    // No frame has been stepped yet, so this also checks that Run makes its copies as soon as the
    // routine starts, before its first wait.
    ASSERT_EQ(rig.fill->DisableRenderers().size(), shapes.size());
    const int grey = ShapeInfos::Default()->DisableColor();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        auto* copy = rig.fill->DisableRenderers()[i].Get();
        // The copy lies exactly over the shape's sprite, with the grey sprite of its size.
        EXPECT_EQ(copy->GetSprite(), Shape::GetSprite(grey, shapes[i]->Size()));
        EXPECT_EQ(copy->transform().LossyScale(), shapes[i]->Renderer()->transform().LossyScale());
        EXPECT_EQ(copy->transform().Position(), shapes[i]->Renderer()->transform().Position());
        EXPECT_EQ(Alpha(copy), 0);
    }
    const int pause = 12;
    // Alpha goes from 0 to 1 in 1/speed seconds, which is 60/speed frames, rounded up. A speed of
    // 2 would give 30 frames, and the step below would then stop 12 + 15 frames in, near alpha
    // 0.5.
    const int fade = static_cast<int>(std::ceil(60.0f / speed));
    app.Step(pause + fade / 2);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_GT(Alpha(rig.fill->DisableRenderers()[i].Get()), 0.2f);
        EXPECT_LT(Alpha(rig.fill->DisableRenderers()[i].Get()), 0.8f);
    }
    // Half of the fade has already run, so a limit of one whole fade leaves about half a fade to
    // spare.
    ASSERT_TRUE(app.RunUntil([&] { return *done; }, fade));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(Alpha(rig.fill->DisableRenderers()[i].Get()), 1);
        EXPECT_EQ(Alpha(shapes[i]->Renderer()), 0);
    }

    // Clear empties the animator's list, so the handles are copied first. Through them the test
    // can still ask whether each grey copy is gone.
    std::vector<Engine::Ref<Engine::SpriteRenderer>> copies = rig.fill->DisableRenderers();
    rig.fill->Clear();
    app.Step();
    EXPECT_TRUE(rig.fill->DisableRenderers().empty());
    for (const auto& c : copies) EXPECT_FALSE(c.Alive());
    for (Shape* s : shapes) EXPECT_EQ(Alpha(s->Renderer()), 1);
}

TEST_F(PresentationTest, PreviewShowsTheWaitingRowAndRebuildsOnlyForANewRow) {
    // The preview shows the row after the one handed out last. The first Next gives out 1111....,
    // which leaves 11.33322 waiting, and the second leaves 4........
    rig.ScriptRows({"1111....", "11.33322", "4......."});
    app.Step();
    EXPECT_TRUE(rig.preview->Tiles().empty());  // nothing generated yet

    rig.logic->RowProvider().Next();
    app.Step();
    const auto tiles = rig.preview->Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    // Read from 11.33322: two cells of colour 1 from column 0, a gap at column 2, three of colour
    // 3 from column 3, and two of colour 2 from column 6.
    const int columns[] = {0, 3, 6};
    const int sizes[] = {2, 3, 2};
    const int colours[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        NextShapeViewerTile* t = tiles[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(t->CoordinateX(), columns[i]);
        EXPECT_EQ(t->Size(), sizes[i]);
        EXPECT_EQ(t->Color(), colours[i]);
        BoardTile* column = (*rig.board)[Engine::Vector2Int(columns[i], 0)];
        EXPECT_FLOAT_EQ(t->transform().Position().x, column->transform().Position().x);
        // The kind's own preview picture, drawn in its colours.
        Engine::Sprite* preview =
            ShapeInfosExtensions::Preview(ShapeInfos::Default()->Items(), colours[i], sizes[i]);
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(t->Renderer()->GetSprite(), preview);
        EXPECT_EQ(t->Renderer()->GetColor(), Engine::Color::White());
    }
    app.Step(5);
    // This compares handles and not looks, so markers rebuilt to the same picture on each frame
    // would fail here.
    EXPECT_EQ(rig.preview->Tiles(), tiles);  // the same row: the same markers

    rig.logic->RowProvider().Next();
    app.Step();
    ASSERT_EQ(rig.preview->Tiles().size(), 1u);
    EXPECT_EQ(rig.preview->Tiles()[0]->Size(), 1);
    for (const auto& t : tiles) EXPECT_FALSE(t.Alive());
}

}  // namespace
