// Moves the board cannot take and moves made too early, on the real play scene: a drag against a
// neighbour or the edge nudges the shape with a soft sound and starts no turn; a drag made while a
// turn runs is made when the turn ends, if it is still legal, and nudged otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/event.h"
#include "engine/core/motion.h"
#include "game/board_feedback.h"
#include "game/move_queue.h"
#include "play_fixture.h"

using Engine::Vector2Int;
using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

int Clips(HeadlessApp& app, const std::string& clip) {
    const auto clips = app.SoundClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

struct Watch {
    int moved = 0, refused = 0, lastDirection = 0;
    Engine::Subscription m, r;
    explicit Watch(PlayScene& scene) {
        m = Engine::Subscription(scene.input->ShapeMoved,
                                 std::function<void(Shape*)>([this](Shape*) { ++moved; }));
        r = Engine::Subscription(scene.input->MoveRefused,
                                 std::function<void(Shape*, int)>([this](Shape*, int d) {
                                     ++refused;
                                     lastDirection = d;
                                 }));
    }
};

// The 6 slides over row 0's gap and falls into it: row 0 breaks and row 1 comes down onto row 0
// as "33.4...5", where the 5 has room on its left and the 33 has none on its right.
constexpr const char* kTurnAhead = R"(
    6.......
    33.4...5
    1111.222
)";

}  // namespace

TEST(RefusedMoves, APushAgainstANeighbourOrTheEdgeNudgesAndStartsNoTurn) {
    struct Case {
        const char* name;
        Vector2Int cell;
        float columns;  // finger movement
        int refused;    // 0: none; else the direction reported
    };
    const Case cases[] = {
        {"against the right neighbour", {0, 0}, 2, 1},
        {"against the left edge", {0, 0}, -1.5f, -1},
        {"a twitch that stays in place is no try", {0, 0}, 0.2f, 0},
        {"into the free run is a move", {5, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        PlayScene scene(app, "11222.3.");
        auto* feedback = scene.board->GetComponent<BoardFeedback>();
        ASSERT_NE(feedback, nullptr);
        Watch watch(scene);
        Shape* shape = scene.At(c.cell.x, c.cell.y);
        scene.Drag(c.cell, c.columns);
        app.Step(30);
        EXPECT_EQ(watch.refused, c.refused != 0 ? 1 : 0);
        EXPECT_EQ(feedback->Nudges(), c.refused != 0 ? 1 : 0);
        EXPECT_EQ(Clips(app, "Audio/refused"), c.refused != 0 ? 1 : 0);
        if (c.refused != 0) {
            EXPECT_EQ(watch.lastDirection, c.refused);
            EXPECT_EQ(watch.moved, 0);
            EXPECT_FALSE(scene.logic->Processing());
            EXPECT_EQ(scene.Print(), scene.Expected("11222.3."));
            // Back exactly on its cell once the nudge is over.
            EXPECT_NEAR(scene.ColumnsFrom(*shape, c.cell.x), 0.0f, 1e-4);
        }
    }
}

TEST(RefusedMoves, ReducedMotionKeepsTheSoundAndDropsTheNudge) {
    HeadlessApp app;
    PlayScene scene(app, "11222...");
    Engine::Motion::reduced = true;
    scene.Drag({0, 0}, 2);
    app.Step(30);
    Engine::Motion::reduced = false;
    EXPECT_EQ(Clips(app, "Audio/refused"), 1);
    EXPECT_EQ(scene.board->GetComponent<BoardFeedback>()->Nudges(), 0);
}

TEST(QueuedMoves, ADragDuringATurnIsMadeAfterItWhenStillLegal) {
    struct Case {
        const char* name;
        Vector2Int cell;  // at the time of the drag, during the turn
        float columns;
        bool made;
    };
    const Case cases[] = {
        {"the 5 into the room on its left", {7, 0}, -2, true},
        {"the 33 into the 4 beside it", {0, 0}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        PlayScene scene(app, kTurnAhead);
        Watch watch(scene);
        scene.Drag({0, 2}, 4);
        ASSERT_TRUE(app.RunUntil([&] { return scene.logic->Processing(); }, 60));
        // Wait for row 0 to break and row 1 to come down, then drag during the rest of the turn.
        ASSERT_TRUE(app.RunUntil(
            [&] {
                return scene.At(c.cell.x, c.cell.y) != nullptr &&
                       scene.At(c.cell.x, c.cell.y)->Size() == (c.made ? 1 : 2);
            },
            300));
        ASSERT_TRUE(scene.logic->Processing());
        Shape* shape = scene.At(c.cell.x, c.cell.y);
        const int from = shape->Coordinate().x;
        scene.Drag(c.cell, c.columns);
        ASSERT_TRUE(scene.logic->Processing()) << "the drag must fall inside the turn";
        EXPECT_TRUE(scene.board->GetComponent<MoveQueue>()->Queued().has_value());
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        app.Step(30);
        ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
        EXPECT_EQ(watch.moved, c.made ? 2 : 1);
        EXPECT_EQ(watch.refused, c.made ? 0 : 1);
        EXPECT_EQ(shape->Coordinate().x, c.made ? from + static_cast<int>(c.columns) : from);
    }
}

TEST(QueuedMoves, AQueuedShapeThatBrokeIsForgotten) {
    HeadlessApp app;
    PlayScene scene(app, kTurnAhead);
    Watch watch(scene);
    // The 6 lands in row 0 and breaks with it; a drag on it during the turn names a shape that
    // will be gone.
    scene.Drag({0, 2}, 4);
    ASSERT_TRUE(app.RunUntil([&] { return scene.logic->Processing(); }, 60));
    auto* queue = scene.board->GetComponent<MoveQueue>();
    Shape* six = scene.At(4, 2);
    if (!six) six = scene.At(4, 1);
    if (!six) six = scene.At(4, 0);
    ASSERT_NE(six, nullptr);
    queue->Queue(*six, 6);
    ASSERT_TRUE(scene.RunUntilIdle()) << app.Problems();
    app.Step(10);
    EXPECT_FALSE(queue->Queued().has_value());
    EXPECT_EQ(watch.moved, 1);
    EXPECT_EQ(watch.refused, 0);
}
