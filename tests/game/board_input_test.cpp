// Dragging shapes with the primary pointer on the real play scene: the free run that bounds a
// drag, relative movement, where a release lands, and the two input switches in mid-drag.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/event.h"
#include "play_fixture.h"

using Engine::Vector2Int;
using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

class BoardInputTest : public ::testing::Test {
  protected:
    int PlaceSounds() {
        const auto clips = app.SoundClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "Audio/place"));
    }
    // Counts ShapeMoved while the test runs.
    void Watch(PlayScene& scene) {
        watch_ = Engine::Subscription(scene.input->ShapeMoved,
                                      std::function<void(Shape*)>([this](Shape* s) {
                                          ++moved;
                                          movedShape = s;
                                      }));
    }

    HeadlessApp app;
    int moved = 0;
    Shape* movedShape = nullptr;

  private:
    Engine::Subscription watch_;
};

TEST_F(BoardInputTest, ShapeBetweenTwoNeighboursCannotMove) {
    PlayScene scene(app, "1122233.");
    Watch(scene);
    Shape* middle = scene.At(2, 0);
    scene.Press({3, 0});
    ASSERT_EQ(scene.input->DraggingShape(), middle);
    const float own = scene.board->CellPosition({2, 0}).x;
    EXPECT_EQ(scene.input->MinAndMaxDragX(), Engine::Vector2(own, own));
    scene.MoveBy(2);
    EXPECT_FLOAT_EQ(scene.ColumnsFrom(*middle, 2), 0);
    scene.Release();
    EXPECT_EQ(PlaceSounds(), 1);
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(scene.Print(), scene.Expected("1122233."));
}

// Limits and landing for shapes with free cells on the right up to the board's edge.
TEST_F(BoardInputTest, DragToTheRightEdgeLandsOnTheLastColumnsTheShapeFits) {
    struct Case {
        const char* row;
        Vector2Int press;
        int landing;  // leftmost column after a far drag to the right
    };
    const Case cases[] = {
        {"1.......", {0, 0}, 7}, {"22......", {1, 0}, 6}, {"3.444...", {2, 0}, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        HeadlessApp local;
        PlayScene scene(local, c.row);
        int count = 0;
        Engine::Subscription sub(scene.input->ShapeMoved,
                                 std::function<void(Shape*)>([&](Shape*) { ++count; }));
        Shape* shape = scene.shapes->Grid().At(c.press);
        scene.Press(c.press);
        EXPECT_FLOAT_EQ(scene.input->MinAndMaxDragX().y,
                        scene.board->CellPosition({c.landing, 0}).x);
        scene.MoveBy(20);
        EXPECT_NEAR(scene.ColumnsFrom(*shape, c.landing), 0, 1e-4);
        scene.Release();
        ASSERT_TRUE(scene.RunUntilIdle()) << local.Problems();
        EXPECT_EQ(count, 1);
        ASSERT_TRUE(Engine::Ref<Shape>(shape));
        EXPECT_EQ(shape->Coordinate().x, c.landing);
    }
}

TEST_F(BoardInputTest, DragFollowsTheFingersMovementAndStopsAtTheLimits) {
    PlayScene scene(app, "..1.....");
    Shape* shape = scene.At(2, 0);
    scene.Press({2, 0});
    EXPECT_FLOAT_EQ(scene.input->MinAndMaxDragX().x, scene.board->CellPosition({0, 0}).x);
    ASSERT_NE(scene.input->ShapeEffect(), nullptr);
    const Engine::Vector3 start = shape->Renderer()->transform().Position();
    scene.MoveBy(-6);  // far past the left edge
    EXPECT_NEAR(scene.ColumnsFrom(*shape, 0), 0, 1e-4);
    EXPECT_EQ(scene.input->MatchX, 0);
    scene.MoveBy(1);  // back by one column: the shape moves back at once, from the limit
    EXPECT_NEAR(scene.ColumnsFrom(*shape, 1), 0, 1e-4);
    EXPECT_EQ(scene.input->MatchX, 1);
    // The copy stays at the start cell, drawn translucent beneath the shape.
    ASSERT_NE(scene.input->ShapeEffect(), nullptr);
    EXPECT_EQ(scene.input->ShapeEffect()->transform().Position(), start);
    for (const auto& c : scene.input->ShapeEffect()->Owner().Components())
        EXPECT_NE(dynamic_cast<Engine::SpriteRenderer*>(c.get()), nullptr) << "only a picture";
    EXPECT_FLOAT_EQ(scene.input->ShapeEffect()->GetColor().a, 0.2f);
    EXPECT_EQ(scene.input->ShapeEffect()->SortingOrder(), shape->Renderer()->SortingOrder() - 1);
    EXPECT_TRUE(scene.input->MatchEffect()->Enabled());
    scene.Release();
    EXPECT_EQ(scene.input->ShapeEffect(), nullptr);
    EXPECT_FALSE(scene.input->MatchEffect()->Enabled());
}

TEST_F(BoardInputTest, ReleaseLandsOnTheNearestColumn) {
    struct Case {
        float columns;  // finger movement from column 1
        int landing;
        bool moved;
    };
    // A size-1 shape at column 1 of an empty row. (Exact halves go to the even column by the
    // board's rounding; through screen pixels a drag cannot hit a half exactly, so the board's
    // own tests hold that rule.)
    const Case cases[] = {{0.4f, 1, false}, {0.55f, 2, true},  {1.45f, 2, true},
                          {2.6f, 4, true},  {-0.55f, 0, true}, {-0.4f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        HeadlessApp local;
        PlayScene scene(local, ".1......");
        int count = 0;
        Engine::Subscription sub(scene.input->ShapeMoved,
                                 std::function<void(Shape*)>([&](Shape*) { ++count; }));
        Shape* shape = scene.At(1, 0);
        scene.Press({1, 0});
        scene.MoveBy(c.columns);
        EXPECT_EQ(scene.input->MatchX, c.landing);
        scene.Release();
        ASSERT_TRUE(scene.RunUntilIdle()) << local.Problems();
        EXPECT_EQ(count, c.moved ? 1 : 0);
        ASSERT_TRUE(Engine::Ref<Shape>(shape));
        // The glide ends exactly on the tile, with z = 0.
        const Engine::Vector3 tile = scene.board->CellPosition(shape->Coordinate());
        EXPECT_EQ(shape->transform().Position(), tile);
    }
}

TEST_F(BoardInputTest, TheLandingHighlightCoversTheCellsTheShapeWouldTake) {
    PlayScene scene(app, "1111....");
    Engine::SpriteRenderer* highlight = scene.input->MatchEffect();
    ASSERT_NE(highlight, nullptr);
    scene.Press({0, 0});
    scene.MoveBy(2.2f);
    ASSERT_EQ(scene.input->MatchX, 2);
    ASSERT_TRUE(highlight->Enabled());
    const float half = scene.board->TileSize() / 2;
    const float x = highlight->transform().Position().x, w = highlight->BoundsSize().x;
    EXPECT_NEAR(x - w / 2, scene.board->CellPosition({2, 0}).x - half, 1e-4);
    EXPECT_NEAR(x + w / 2, scene.board->CellPosition({5, 0}).x + half, 1e-4);
    scene.Release();
}

TEST_F(BoardInputTest, TouchOnNoShapeStartsNothing) {
    PlayScene scene(app, "1.......");
    scene.Press({4, 0});
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
    scene.Release();
    EXPECT_EQ(PlaceSounds(), 0);
}

TEST_F(BoardInputTest, ClearingActiveMidDragDropsTheShapeAsARelease) {
    PlayScene scene(app, "1.......");
    Watch(scene);
    Shape* shape = scene.At(0, 0);
    scene.Press({0, 0});
    scene.MoveBy(3);
    scene.input->Active = false;
    app.Step();
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
    EXPECT_EQ(PlaceSounds(), 1);
    app.Step(10);  // the 0.1 s glide
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(movedShape, shape);
    EXPECT_EQ(shape->Coordinate(), Vector2Int(3, 0));
}

TEST_F(BoardInputTest, ClearingInteractableMidDragFreezesThenAppliesTheWholeMovement) {
    PlayScene scene(app, "1.......");
    Shape* shape = scene.At(0, 0);
    scene.Press({0, 0});
    scene.MoveBy(1);
    scene.input->Interactable = false;
    scene.MoveBy(2);
    scene.MoveBy(10);  // beyond the edge while frozen
    EXPECT_NEAR(scene.ColumnsFrom(*shape, 1), 0, 1e-4);
    EXPECT_EQ(scene.input->DraggingShape(), shape);
    scene.input->Interactable = true;
    app.Step();
    // All of it at once, clamped to the free run.
    EXPECT_NEAR(scene.ColumnsFrom(*shape, 7), 0, 1e-4);
    scene.MoveBy(-3);
    EXPECT_NEAR(scene.ColumnsFrom(*shape, 4), 0, 1e-4);
    scene.Release();
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    EXPECT_EQ(shape->Coordinate().x, 4);
}

TEST_F(BoardInputTest, FingerLiftedWhileFrozenDropsTheShapeOnTheFirstFrameBack) {
    PlayScene scene(app, "1.......");
    Watch(scene);
    Shape* shape = scene.At(0, 0);
    scene.Press({0, 0});
    scene.input->Interactable = false;
    scene.MoveBy(2);
    scene.Release();
    EXPECT_EQ(scene.input->DraggingShape(), shape);
    EXPECT_EQ(PlaceSounds(), 0);
    scene.input->Interactable = true;
    app.Step();
    // That frame moves the shape by the whole movement and drops it where the movement took it.
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
    EXPECT_EQ(PlaceSounds(), 1);
    app.Step(10);  // the 0.1 s glide
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(shape->Coordinate(), Vector2Int(2, 0));
}

// A new press while a frozen drag still holds its shape (the finger went up and down unseen)
// must not strand the first shape between two cells.
TEST_F(BoardInputTest, PressWhileAFrozenDragHoldsAShapeDropsThatShapeFirst) {
    PlayScene scene(app, "1.....2.");
    Shape* first = scene.At(0, 0);
    Shape* second = scene.At(6, 0);
    scene.Press({0, 0});
    scene.MoveBy(0.3f);
    scene.input->Interactable = false;
    scene.Release();
    scene.input->Interactable = true;
    // The press comes in the very frame input is back, while the frozen drag still holds.
    app.Down(scene.ScreenOf({6, 0}));
    app.Step();
    EXPECT_EQ(scene.input->DraggingShape(), second);
    app.Up(scene.ScreenOf({6, 0}));
    app.Step();
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    EXPECT_EQ(first->transform().Position(), scene.board->CellPosition({0, 0}));
}

}  // namespace
