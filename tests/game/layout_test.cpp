// Fitting the play scene to the screen (camera zoom from the aspect table, sprite sizing, the
// camera follower) and the dashed axis line effect.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "board/board.h"
#include "board/board_next_shape_viewer.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/auto_camera_sizer.h"
#include "game/axis_line_effect.h"
#include "game/camera_follower.h"
#include "game/snap_to_nearest_grid.h"
#include "game/sprite_render_re_sizer.h"
#include "support/headless_app.h"

using Engine::Vector2;
using Engine::Vector3;
using SlidefallTest::HeadlessApp;

namespace {

using Table = std::vector<AutoCameraSizer::AspectAndWidth>;

// Calls the lookup directly, so no camera is involved. Aspect here is screen height over width,
// and the result is the world width the camera should show.
TEST(AutoCameraSizerTest, WidthIsInterpolatedFromTheAspectTable) {
    struct Case {
        Table table;
        float aspect;
        float width;
    };
    const Table two = {{1.5f, 8}, {2.0f, 9}};
    // Between two entries the width moves linearly: 1920 / 1080 = 1.778 lies 0.278 into the 0.5
    // gap from 1.5 to 2.0, so t = 0.556 and the width is 8 + 0.556 x (9 - 8) = 8.556. Outside the
    // table the nearest end entry holds.
    const Case cases[] = {
        {two, 2.0f, 9},
        {two, 1920.0f / 1080.0f, 8 + 5.0f / 9.0f},       // t = 0.556
        {two, 1.2f, 8},                                  // below the first: no interpolation
        {{{1.5f, 8}, {1.8f, 9}, {2.0f, 10}}, 2.4f, 10},  // above every entry
        {{{1.5f, 8}, {1.7f, 9}, {1.7f, 12}, {2.0f, 13}}, 1.7f, 9},  // first entry at or above
        {{{1.5f, 8}, {1.5f, 12}}, 1.6f, 12},
        {{{1.5f, 8}, {1.5f, 12}}, 1.5f, 8},  // equal aspects: the first one at or above wins
    };
    // One app serves all the cases, so the log check after the loop covers every lookup made here.
    HeadlessApp app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        auto* sizer = app.World().CreateObject("Camera")->AddComponent<AutoCameraSizer>();
        sizer->SetAspectAndWidths(c.table);
        EXPECT_NEAR(sizer->GetWidthForAspectRatio(c.aspect), c.width, 1e-4);
    }
    // The lookup's trace is for whoever debugs the table, not the default log of every start.
    for (const auto& e : app.Logs().Entries())
        EXPECT_TRUE(e.level == Engine::LogLevel::Verbose) << e.message;
}

// Goes through activation rather than a direct lookup: the sizer must read the screen's aspect,
// look up the width and write the size to the camera on the same object.
TEST(AutoCameraSizerTest, InitSizesTheCameraOnceAndNotWithAnEmptyTable) {
    struct Case {
        Engine::Vector2Int screen;
        Table table;
        float orthographicSize;  // expected; the camera's own 5 when left alone
        bool initialized;
    };
    // The orthographic size is half the visible height, so it is aspect x width / 2. For 1080 x
    // 2160 that is 2.0 x 9 / 2 = 9, and for 1080 x 1920 it is 1.778 x 8.556 / 2 = 7.605. With an
    // empty table the camera keeps its 5 and the sizer stays uninitialized.
    const Case cases[] = {
        {{1080, 2160}, {{1.5f, 8}, {2.0f, 9}}, 9, true},
        {{1080, 1920}, {{1.5f, 8}, {2.0f, 9}}, (1920.0f / 1080) * (8 + 5.0f / 9) / 2, true},
        {{1080, 1920}, {}, 5, false}};
    for (const Case& c : cases) {
        // The screen size is an option of the app's construction, so each case needs an app of its
        // own.
        HeadlessApp::Options options;
        options.screen = c.screen;
        HeadlessApp app(options);
        Engine::SceneObject* o = app.World().CreateObject("Camera");
        o->SetActive(false);  // creation hooks wait for the table
        auto* camera = o->AddComponent<Engine::Camera>();
        auto* sizer = o->AddComponent<AutoCameraSizer>();
        sizer->SetAspectAndWidths(c.table);
        // The camera and the table must both be in place before this, and the size is checked
        // without running a frame.
        o->SetActive(true);
        EXPECT_NEAR(camera->OrthographicSize(), c.orthographicSize, 1e-3);
        EXPECT_EQ(sizer->Initialized(), c.initialized);
    }
}

// The play scene's table keeps the board, the next-row preview and the score bar on screen for
// every phone shape from 4:3 to 21:9.
TEST(AutoCameraSizerTest, MainSceneFitsTheBoardOnEveryPhoneShape) {
    // Portrait sizes in rising order of height over width, from 2048 / 1536 = 1.33 to 2520 / 1080
    // = 2.33. A change to the scene's table has to hold at both ends and in between.
    const Engine::Vector2Int screens[] = {{1536, 2048}, {1080, 1620}, {1200, 1920}, {1080, 1920},
                                          {1080, 2160}, {1080, 2340}, {1080, 2400}, {1080, 2520}};
    for (Engine::Vector2Int screen : screens) {
        SCOPED_TRACE(screen.y * 1.0 / screen.x);
        HeadlessApp::Options options;
        options.screen = screen;
        options.scene = "Main";
        HeadlessApp app(options);
        app.Step(2);
        Engine::Camera* camera = Engine::Camera::main();
        Board* board = app.World().FindObjectOfType<Board>();
        ASSERT_TRUE(camera && board);
        // CellPosition gives the centre of a cell, so the board's outer edge lies half a tile
        // beyond the centres of its corner cells.
        const float half = board->TileSize() / 2;
        // Bottom left corner of the board in screen pixels; y grows upwards, so "below the board"
        // means a smaller y.
        const Vector3 low =
            camera->WorldToScreenPoint(board->CellPosition({0, 0}) - Vector3(half, half, 0));
        const Vector3 high = camera->WorldToScreenPoint(
            board->CellPosition({board->Columns() - 1, board->Rows() - 1}) +
            Vector3(half, half, 0));
        EXPECT_GE(low.x, 0);
        EXPECT_LE(high.x, screen.x);
        // Room for the preview and a banner below the board, and for the score line above it.
        auto* preview = app.World().FindObjectOfType<BoardNextShapeViewer>();
        ASSERT_NE(preview, nullptr);
        // The preview's own position has to lie between 6% of the screen height and the board's
        // lower edge. On a 1920 pixel screen it must be above 115.2.
        const float previewY = camera->WorldToScreenPoint(preview->transform().Position()).y;
        EXPECT_LT(previewY, low.y);
        EXPECT_GT(previewY, screen.y * 0.06f);
        Engine::SceneObject* top = app.World().Find("TopBar");  // the score line of the play screen
        ASSERT_NE(top, nullptr);
        // ScreenRect is in the same pixel space as the projected board corners, so the two can be
        // compared directly.
        const auto rect = top->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_GE(rect.min.y, high.y);
        EXPECT_LE(rect.Max().y, screen.y);
    }
}

TEST(SpriteRenderReSizerTest, ScalesTheSpriteToTheWantedSizeAndFollowsSpriteChanges) {
    HeadlessApp app;
    auto big = Engine::Sprite::Solid(512, 512, Engine::Color::White());   // 4 x 4 units
    auto wide = Engine::Sprite::Solid(256, 128, Engine::Color::White());  // 2 x 1 units
    Engine::SceneObject* o = app.World().CreateObject("Sprite");
    // Kept inactive until the sprite and the wanted size are both set, because the first scale is
    // expected right on activation, before a frame runs.
    o->SetActive(false);
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(big.get());
    auto* sizer = o->AddComponent<SpriteRenderReSizer>();
    sizer->SetWorldRelSize({2, 1});
    o->SetActive(true);
    EXPECT_EQ(o->transform().LocalScale(), Vector3(0.5f, 0.25f, 1));
    renderer->SetSprite(wide.get());
    // A sprite change is picked up by a frame, not by SetSprite itself, so the step is needed
    // before the new scale shows.
    app.Step();
    EXPECT_EQ(o->transform().LocalScale(), Vector3(1, 1, 1));
}

TEST(CameraFollowerTest, EasesTowardsTheTargetOnTheChosenAxesAtEachFixedStep) {
    struct Case {
        int direction;  // X, Y, Both
        Vector2 after;  // after one fixed step from (0, 0) towards (10, 20), t = 5 x 0.02
    };
    // With t = 0.1 the follower covers a tenth of the distance: 10 x 0.1 = 1 on x and 20 x 0.1 = 2
    // on y. An axis that is not chosen stays at 0.
    const Case cases[] = {{0, {1, 0}}, {1, {0, 2}}, {2, {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        HeadlessApp app;
        Engine::SceneObject* target = app.World().CreateObject("Target");
        target->transform().SetPosition({10, 20, 0});
        Engine::SceneObject* o = app.World().CreateObject("Camera");
        o->transform().SetPosition({0, 0, -10});
        auto* follower = o->AddComponent<CameraFollower>();
        follower->SetTarget(target);
        follower->SetDirection(static_cast<CameraFollower::Direction>(c.direction));
        // A frame as long as the fixed step makes one Step run one fixed step; a different frame
        // time would change how often the follower eases.
        app.SetFrameTime(Engine::Time::fixedDeltaTime);
        app.Step();
        EXPECT_NEAR(follower->Position().x, c.after.x, 1e-4);
        EXPECT_NEAR(follower->Position().y, c.after.y, 1e-4);
        // The target sits at z 0, but the camera must keep its own depth.
        EXPECT_EQ(o->transform().Position().z, -10);
    }
}

// Gives each test an effect with a dash template and default line settings. Members are
// initialized in declaration order before the constructor body runs, so the app and the sprite
// already exist when the body uses them.
class AxisLineEffectTest : public ::testing::Test {
  protected:
    AxisLineEffectTest() {
        tile = app.World().CreateObject("Dash")->AddComponent<Engine::SpriteRenderer>();
        tile->SetSprite(dash.get());
        // The template's own object is switched off; the tests look at the dashes the effect lists
        // in Tiles.
        tile->Owner().SetActive(false);
        effect = app.World().CreateObject("AxisLine")->AddComponent<AxisLineEffect>();
        effect->SetTileTemplate(tile);
    }
    HeadlessApp app;
    // The renderer is handed a raw pointer, so the fixture owns the sprite and keeps it alive for
    // the whole test body.
    std::unique_ptr<Engine::Sprite> dash = Engine::Sprite::Solid(4, 128, Engine::Color::White());
    Engine::SpriteRenderer* tile = nullptr;
    AxisLineEffect* effect = nullptr;
};

TEST_F(AxisLineEffectTest, ShowLaysOutTheDashesOnceAndRestartsTheCascade) {
    effect->Show();
    const auto& tiles = effect->Tiles();
    // The dashes are 0.6 apart: 24 gaps from -7.5 reach -7.5 + 24 x 0.6 = 6.9.
    ASSERT_EQ(tiles.size(), 25u);
    EXPECT_NEAR(tiles.front()->transform().LocalPosition().y, -7.5f, 1e-4);
    EXPECT_NEAR(tiles.back()->transform().LocalPosition().y, 6.9f, 1e-4);
    // Each cascade starts from transparent cyan and ends in opaque green, which every dash has
    // reached after 1.5 seconds.
    EXPECT_EQ(tiles.front()->GetColor(), Engine::Color(0, 1, 1, 0));
    app.RunFor(1.5);
    for (const auto& t : tiles) EXPECT_EQ(t->GetColor(), Engine::Color(0, 1, 0, 1));
    // A second Show must not add dashes: the count stays 25 and even the last dash is back at its
    // starting colour at once.
    effect->Show();
    EXPECT_EQ(effect->Tiles().size(), 25u);
    EXPECT_EQ(tiles.back()->GetColor(), Engine::Color(0, 1, 1, 0));
    // SetColor takes effect on all dashes without a frame, even though a cascade has just been
    // restarted.
    effect->SetColor({1, 0, 0, 1});
    for (const auto& t : tiles) EXPECT_EQ(t->GetColor(), Engine::Color(1, 0, 0, 1));
}

TEST_F(AxisLineEffectTest, HideFadesOutThenSwitchesOffAndCalls) {
    effect->Show();
    app.Step(3);
    int completed = 0;
    // The callback runs after the object has been switched off, and exactly once. It captures the
    // counter by reference, so the counter must outlive the fade.
    effect->Hide([&] {
        ++completed;
        EXPECT_FALSE(effect->Owner().ActiveSelf());
    });
    // Hide only starts the fade; the object has to stay active while it runs.
    EXPECT_TRUE(effect->Owner().ActiveSelf());
    app.RunFor(2);
    EXPECT_EQ(completed, 1);
    for (const auto& t : effect->Tiles()) EXPECT_EQ(t->GetColor().a, 0);
}

// With no dashes there is nothing to fade, yet Show and Hide must still switch the object on and
// off.
TEST_F(AxisLineEffectTest, ZeroLengthMakesNoDashesAndOnlySwitchesTheObject) {
    effect->SetLineLength(0);
    effect->Show();
    EXPECT_TRUE(effect->Tiles().empty());
    EXPECT_TRUE(effect->Owner().ActiveSelf());
    effect->Hide();
    app.RunFor(2);
    EXPECT_FALSE(effect->Owner().ActiveSelf());
}

TEST_F(AxisLineEffectTest, LinePlacesAndTurnsTheEffect) {
    // A default line is horizontal at y = -2. The dashes are laid out along local y, and a turn of
    // 270 degrees about z points that axis along world x.
    effect->SetLine();
    EXPECT_EQ(effect->transform().Position(), Vector3(0, -2, 0));
    EXPECT_NEAR(effect->transform().EulerAngles().z, 270, 1e-3);
    Line vertical;
    vertical.IsVertical = true;
    vertical.XVertical = 3;
    effect->SetLine(vertical);
    EXPECT_EQ(effect->transform().Position(), Vector3(3, 0, 0));
    // Adding 360 before the remainder folds 0 and 360 onto the same value, so either form of "not
    // turned" passes.
    EXPECT_NEAR(std::fmod(effect->transform().EulerAngles().z + 360, 360), 0, 1e-3);
}

TEST(SnapToNearestGridTest, OnlyTheBottomEdgeSnaps) {
    struct Case {
        SnapToNearestGrid::Edge edge;
        bool snaps;
    };
    for (const Case c :
         {Case{SnapToNearestGrid::Edge::Bottom, true}, Case{SnapToNearestGrid::Edge::Top, false}}) {
        HeadlessApp::Options options;
        options.scene = "Main";
        HeadlessApp app(options);
        auto* canvas = app.World().FindObjectOfType<Engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        Engine::SceneObject* o = app.World().CreateObject("Panel", &canvas->transform());
        o->SetActive(false);
        auto* rect = o->AddComponent<Engine::RectTransform>();
        // Both anchors and the pivot sit at the top of the parent, so the panel hangs from there
        // and SizeDelta.y is its height. Changing that height moves only the bottom edge.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, 333});
        o->AddComponent<SnapToNearestGrid>()->SetEdge(c.edge);
        o->SetActive(true);
        app.Step(3);
        // The top edge is not supported: the height stays at 333 and an error is logged.
        if (!c.snaps) {
            EXPECT_EQ(rect->SizeDelta().y, 333);
            EXPECT_TRUE(app.Logs().Contains(Engine::LogLevel::Error, "Not Implemented"));
            continue;
        }
        // The bottom edge now lies on a horizontal edge of a board cell.
        Engine::Camera* camera = Engine::Camera::main();
        Board* board = app.World().FindObjectOfType<Board>();
        // The panel's edge is in screen pixels and the cells are in world units, so it is
        // converted before measuring.
        const float bottom = camera->ScreenToWorldPoint({0, rect->ScreenRect().min.y, 0}).y;
        float nearest = 1e9f;
        // Takes the smallest distance to the lower and upper edge of every row; column 0 is
        // enough, as only y matters.
        for (int y = 0; y < board->Rows(); ++y)
            for (float s : {-1.0f, 1.0f})
                nearest = std::min(nearest, std::fabs(board->CellPosition({0, y}).y +
                                                      s * board->TileSize() / 2 - bottom));
        EXPECT_LT(nearest, 0.02f);
        // Guards against a pass by luck, where the starting height already lay on a cell edge.
        EXPECT_NE(rect->SizeDelta().y, 333);
    }
}

}  // namespace
