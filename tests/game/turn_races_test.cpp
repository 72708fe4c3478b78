// Input that arrives when the board is not ready for it: while the board opens, on shapes still
// rising, while a turn runs, after the board has filled, inside a single frame, and a continue in
// the middle of the grey fade.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "board/board_fill_animator.h"
#include "engine/render/camera.h"
#include "engine/serialization/json_fields.h"
#include "play_fixture.h"

using Engine::Vector2Int;
using GameTest::PlayScene;
using SlidefallTest::HeadlessApp;

namespace {

// What is wrong with the board: live shapes the grid does not hold (drawn but never breaking),
// cells a shape does not own, shapes drawn off their tile.
std::string GridProblems(Engine::World& world, BoardShapeController& shapes, Board& board) {
    std::string out;
    const auto onGrid = shapes.Shapes();
    const std::set<Shape*> inGrid(onGrid.begin(), onGrid.end());
    for (Shape* s : world.FindObjectsOfType<Shape>())
        if (!inGrid.count(s))
            out += fmt::format("ghost shape of size {} at ({:.2f}, {:.2f})\n", s->Size(),
                               s->transform().Position().x, s->transform().Position().y);
    for (Shape* s : onGrid) {
        for (int i = 0; i < s->Size(); ++i)
            if (shapes.Grid().At(s->Coordinate().x + i, s->Coordinate().y) != s)
                out += fmt::format("shape at ({}, {}) does not own cell +{}\n", s->Coordinate().x,
                                   s->Coordinate().y, i);
        const auto tile = board.CellPosition(s->Coordinate());
        const auto p = s->transform().Position();
        if (std::abs(tile.x - p.x) > 1e-3 || std::abs(tile.y - p.y) > 1e-3)
            out += fmt::format(
                "shape at ({}, {}) drawn at ({:.3f}, {:.3f}), its tile at ({:.3f}, {:.3f})\n",
                s->Coordinate().x, s->Coordinate().y, p.x, p.y, tile.x, tile.y);
    }
    return out;
}

// The real opening of "Main" (first row, then a turn), counting the moves the board takes.
struct Opening {
    HeadlessApp app;
    PlayScene scene{app, GameTest::RealOpening{}};
    int moved = 0;
    Engine::Subscription watch{scene.input->ShapeMoved,
                               std::function<void(Shape*)>([this](Shape*) { ++moved; })};

    // Finger down at `screen`, one column to the right, up: a frame each.
    void DragRight(Engine::Vector2 screen) {
        app.Down(screen);
        app.Step();
        screen.x += scene.Pitch();
        app.Move(screen);
        app.Step();
        app.Up(screen);
        app.Step();
    }
};

// A press in any of the opening's frames: the shape it picks (if the board takes it at all)
// must not start a second turn on the same grid, nor leave shapes the grid does not hold.
TEST(TurnRacesTest, MoveDuringTheOpeningLeavesTheBoardWhole) {
    for (int pressFrame = 1; pressFrame <= 45; ++pressFrame) {
        SCOPED_TRACE(pressFrame);
        Opening o;
        o.app.Step(pressFrame);
        Shape* pick = nullptr;
        for (Shape* s : o.scene.shapes->Grid().RowShapes(0)) {
            const int e = s->Coordinate().x + s->Size();
            if (e < o.scene.board->Columns() && !o.scene.shapes->Grid().IsOccupied(e, 0)) pick = s;
        }
        if (!pick) continue;
        const bool opening = !o.scene.logic->Opened();
        o.DragRight(BoardScript::CellScreenPoint(*o.scene.board, pick->Coordinate()));
        ASSERT_TRUE(o.scene.RunUntilIdle());
        o.app.Step(3);
        EXPECT_EQ(GridProblems(o.app.World(), *o.scene.shapes, *o.scene.board), "")
            << BoardText::Print(o.scene.shapes->Grid());
        if (opening) {
            EXPECT_EQ(o.moved, 0) << "a move was taken while the board was opening";
        }
        EXPECT_EQ(o.app.Problems(), "");
    }
}

// The first row is drawn while it rises, before the grid holds it: a touch on it takes nothing.
TEST(TurnRacesTest, ARisingShapeCannotBePickedUp) {
    for (int pressFrame = 1; pressFrame <= 11; ++pressFrame) {
        SCOPED_TRACE(pressFrame);
        Opening o;
        // The opening's guard is what keeps input off here; the pick itself must refuse too.
        o.app.Step(pressFrame);
        o.scene.input->Interactable = true;
        auto all = o.app.World().FindObjectsOfType<Shape>();
        if (all.empty()) continue;
        Shape* pick = all.front();
        const bool onGrid = o.scene.shapes->Grid().At(pick->Coordinate()) == pick;
        const auto screen =
            Engine::Camera::main()->WorldToScreenPoint(pick->transform().Position()).XY();
        Shape* found = nullptr;
        o.scene.input->GetShapeForScreenPositionIfExist(screen, found);
        if (!onGrid) {
            EXPECT_EQ(found, nullptr) << "a shape of the rising row was found";
        }
        o.DragRight(screen);
        ASSERT_TRUE(o.scene.RunUntilIdle());
        o.app.Step(3);
        EXPECT_EQ(GridProblems(o.app.World(), *o.scene.shapes, *o.scene.board), "")
            << BoardText::Print(o.scene.shapes->Grid());
    }
}

// A second ShapeMoved while a turn runs starts no second turn: exactly one row rises.
TEST(TurnRacesTest, NoSecondTurnWhileOneRuns) {
    HeadlessApp app;
    PlayScene scene(app, "1.......");
    Shape* shape = scene.At(0, 0);
    scene.input->ShapeMoved.Invoke(shape);
    ASSERT_TRUE(scene.logic->Processing());
    scene.input->ShapeMoved.Invoke(shape);
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(shape->Coordinate(), Vector2Int(0, 1)) << scene.Print();
    EXPECT_EQ(app.Problems(), "");
}

// A shape whose glide outlives the last turn lands on a filled board: no turn, no warning.
TEST(TurnRacesTest, NoTurnOnAFilledBoard) {
    HeadlessApp app;
    PlayScene scene(app, "1.......");
    scene.game->SetIsFilled(true);
    scene.input->ShapeMoved.Invoke(scene.At(0, 0));
    app.Step(30);
    EXPECT_FALSE(scene.logic->Processing());
    EXPECT_EQ(scene.At(0, 0)->Coordinate(), Vector2Int(0, 0));
    EXPECT_EQ(app.Problems(), "");
}

// A shape gliding home when a turn moves it (a row rises under it) ends its glide on the tile the
// turn gave it, not on the one it left.
TEST(TurnRacesTest, AGlideEndsOnTheTileOfTheShapesCurrentCell) {
    HeadlessApp app;
    PlayScene scene(app, "..2.....");
    Shape* shape = scene.At(2, 0);
    scene.Press({2, 0});
    scene.MoveBy(0.3f);
    scene.Release();  // the glide home starts: 0.1 s
    app.Step();
    scene.shapes->MoveShapeToCoordinate(*shape, {2, 1});
    app.Step(10);
    EXPECT_EQ(shape->transform().Position(), scene.board->CellPosition({2, 1}));
}

// A flick faster than a frame (down, move and up in one frame) is a whole drag, tested where
// the finger went down.
TEST(TurnRacesTest, ADragInsideOneFrameMovesTheShape) {
    HeadlessApp app;
    PlayScene scene(app, "1.......");
    Shape* shape = scene.At(0, 0);
    int moved = 0;
    Engine::Subscription watch(scene.input->ShapeMoved,
                               std::function<void(Shape*)>([&](Shape*) { ++moved; }));
    using Kind = Engine::HeadlessPlatform::PointerEvent::Kind;
    const auto from = scene.ScreenOf({0, 0});
    const Engine::Vector2 to{from.x + 3 * scene.Pitch(), from.y};
    app.Platform().InOneFrame({{Kind::Down, from}, {Kind::Move, to}, {Kind::Up, to}});
    app.Step();
    app.Step(10);  // the 0.1 s glide
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(shape->Coordinate(), Vector2Int(3, 0));
}

// A continue while the grey fade still runs: the fade stops, every shape is opaque again.
TEST(TurnRacesTest, ContinueDuringTheGreyFadeLeavesNoShapeFaded) {
    HeadlessApp app;
    PlayScene scene(app, GameTest::kAlmostFull);
    scene.Drag({2, 0}, 1);
    ASSERT_TRUE(app.RunUntil(
        [&] { return scene.level->CurrentState() == LevelManager::State::GameOver; }, 600));
    app.Step(20);  // past the 0.2 s pause, in the middle of the fade
    ASSERT_LT(scene.shapes->Shapes().front()->Renderer()->GetColor().a, 1.0f);
    scene.level->ContinueTheGame();
    ASSERT_TRUE(scene.RunUntilIdle());
    app.Step(60);
    for (Shape* s : scene.shapes->Shapes())
        EXPECT_FLOAT_EQ(s->Renderer()->GetColor().a, 1.0f)
            << "shape at " << s->Coordinate().x << "," << s->Coordinate().y << " left faded";
    auto* fill = scene.board->GetComponent<BoardFillAnimator>();
    EXPECT_TRUE(fill->DisableRenderers().empty());
}

// "CONTINUE_CLEAR_ROWS" outside 0..rows: clamped, so a continue always frees the top row (below
// 0 it freed nothing and every later move only logged "Board is Filled"). A negative value is
// reported once; one above the row count clears every row, as the rules allow, without a word.
TEST(TurnRacesTest, ContinueClearRowsOutsideTheBoardIsClamped) {
    struct Case {
        float value;
        int clearedRows;  // on the 10-row board
        int reports;
    };
    for (const Case c : {Case{-3, 1, 1}, Case{-0.5f, 1, 1}, Case{0, 1, 0}, Case{100, 10, 0}}) {
        SCOPED_TRACE(c.value);
        HeadlessApp app;
        PlayScene scene(app, GameTest::kStaircaseBoard);
        const nlohmann::json fields = {
            {"_continueClearRows", {{"_info", {{"key", "NO_SUCH_PRESET"}, {"def", c.value}}}}}};
        Engine::JsonFieldReader(fields, "test", "", nullptr).Read(*scene.game);
        const int rows = scene.board->Rows();
        scene.level->EndGame();
        scene.level->ContinueTheGame();
        for (int y = 0; y < rows; ++y)
            EXPECT_EQ(scene.shapes->Grid().IsRowOccupied(y), y < rows - c.clearedRows)
                << "row " << y;
        EXPECT_EQ(scene.game->ContinueClearRowCount(rows), c.clearedRows);
        int reports = 0;
        for (const auto& e : app.Logs().Entries())
            reports += e.level == Engine::LogLevel::Warning &&
                       e.message.find("CONTINUE_CLEAR_ROWS") != std::string::npos;
        EXPECT_EQ(reports, c.reports);
        ASSERT_TRUE(scene.RunUntilIdle());
        EXPECT_FALSE(scene.logic->HasFilled());
    }
}

}  // namespace
