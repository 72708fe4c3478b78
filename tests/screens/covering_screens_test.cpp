// The board under the screens that cover it: while the pause ("more") screen, the continue offer or
// the game-over card is up, no drag reaches the board, and a tap on a button that lies over board
// cells only works the button (no shape picked up, no place click).
#include <gtest/gtest.h>

#include <algorithm>

#include "../game/play_fixture.h"
#include "audio/audio_settings.h"
#include "audio/audio_type.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/more_panel.h"
#include "screens_fixture.h"
#include "support/headless_app.h"

using Engine::Vector2Int;
using SlidefallTest::HeadlessApp;

namespace {

// Every column holds a shape with free cells on its right in each of the lower rows.
constexpr const char* kBoard = R"(
    1.......
    2.......
    1.......
    2.......
    1.......
    2.......
    1.......
    2.......
    1.......
)";

// The place click tells a shape put down. The switches outlive a test (and the taps below work
// them), so each test turns both on once the app has its preferences, and leaves them on.
void SoundOn() {
    Vantrel::Audio::AudioSettings::SetEnable(Vantrel::Audio::SoundEffect, true);
    Vantrel::Audio::AudioSettings::SetEnable(Vantrel::Audio::Music, true);
}

int PlaceClicks(HeadlessApp& app) {
    const auto clips = app.SoundClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "Audio/place"));
}

TEST(CoveringScreensTest, NoDragReachesTheBoardUnderACoveringScreen) {
    using Panel = Vantrel::Essentials::UI::Panel;
    struct Case {
        const char* name;
        Panel* (*pick)(MyGame::UIManager&);
    };
    const Case cases[] = {
        {"more", [](MyGame::UIManager& ui) -> Panel* { return ui.GetPanel<MyGame::MorePanel>(); }},
        {"continue", [](MyGame::UIManager& ui) -> Panel* { return ui.GetContinuePanel(); }},
        {"game over", [](MyGame::UIManager& ui) -> Panel* { return ui.GetGameOverPanel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessApp app;
        SoundOn();
        SoundOn();
        GameTest::PlayScene scene(app, kBoard);
        auto* ui = app.World().FindObjectOfType<MyGame::UIManager>();
        ASSERT_NE(ui, nullptr);
        Panel* panel = c.pick(*ui);
        ASSERT_NE(panel, nullptr);
        panel->Show(false, nullptr);
        app.Step();
        int moved = 0;
        Engine::Subscription watch(scene.input->ShapeMoved,
                                   std::function<void(Shape*)>([&](Shape*) { ++moved; }));
        const std::string before = scene.Print();
        for (int y = 0; y < 9; ++y) {
            scene.Press({0, y});
            EXPECT_EQ(scene.input->DraggingShape(), nullptr) << "row " << y;
            scene.MoveBy(3);
            scene.Release();
        }
        ASSERT_TRUE(scene.RunUntilIdle());
        EXPECT_EQ(moved, 0);
        EXPECT_EQ(PlaceClicks(app), 0) << "a shape was put down under the screen";
        EXPECT_EQ(scene.Print(), before);
        // Once the screen is gone the board takes drags again.
        panel->Hide(false, nullptr);
        app.Step();
        scene.Drag({0, 0}, 3);
        ASSERT_TRUE(scene.RunUntilIdle());
        EXPECT_EQ(moved, 1);
    }
}

// The pause screen's buttons lie over board cells: tapping them works the button only.
TEST(CoveringScreensTest, TappingAButtonOverTheBoardPicksNoShape) {
    HeadlessApp app;
    SoundOn();
    std::string rows;
    for (int y = 0; y < 9; ++y) rows += "1122334.\n";
    GameTest::PlayScene scene(app, rows);
    auto* ui = app.World().FindObjectOfType<MyGame::UIManager>();
    auto* more = ui->GetPanel<MyGame::MorePanel>();
    ASSERT_NE(more, nullptr);
    int overShapes = 0;
    for (const char* name : {"moreResume", "moreSound", "moreMusic"}) {
        SCOPED_TRACE(name);
        SoundOn();  // the sound switch is one of the buttons
        if (!more->Showing()) more->Show(false, nullptr);
        app.Step();
        Engine::SceneObject* button = app.World().Find(name);
        ASSERT_NE(button, nullptr);
        const auto at = ScreensTest::ScreenCentreOf(app, *button);
        Shape* under = nullptr;
        scene.input->GetShapeForScreenPositionIfExist(at, under);
        if (!under) continue;
        ++overShapes;
        app.Down(at);
        app.Step();
        EXPECT_EQ(scene.input->DraggingShape(), nullptr);
        app.Up(at);
        app.Step();
        app.Step(30);
    }
    ASSERT_GT(overShapes, 0) << "no button lies over a shape: the test shows nothing";
    EXPECT_EQ(PlaceClicks(app), 0);
    EXPECT_EQ(app.Problems(), "");
    SoundOn();
}

// A screen that opens over a drag in progress (from a key, or at the end of a turn) ends the drag
// as a release would; further movement of the finger moves nothing.
TEST(CoveringScreensTest, AScreenOpeningOverADragEndsIt) {
    HeadlessApp app;
    SoundOn();
    GameTest::PlayScene scene(app, "1.......");
    auto* ui = app.World().FindObjectOfType<MyGame::UIManager>();
    Shape* shape = scene.At(0, 0);
    scene.Press({0, 0});
    scene.MoveBy(2);
    ASSERT_EQ(scene.input->DraggingShape(), shape);
    ui->GetPanel<MyGame::MorePanel>()->Show(false, nullptr);
    app.Step(2);
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
    EXPECT_EQ(PlaceClicks(app), 1);
    scene.MoveBy(3);
    scene.Release();
    ASSERT_TRUE(scene.RunUntilIdle());
    EXPECT_EQ(shape->Coordinate(), Vector2Int(2, 1)) << "lands where it was let go, then a turn";
}

// Any touchable UI element over a board cell takes a press there, covering screen or not.
TEST(CoveringScreensTest, APressOnAUIElementOverTheBoardTakesNoShape) {
    HeadlessApp app;
    SoundOn();
    GameTest::PlayScene scene(app, "1.......");
    const auto at = scene.ScreenOf({0, 0});
    Engine::SceneObject* overlay = app.World().CreateObject("Overlay");
    overlay->AddComponent<Engine::Canvas>();
    Engine::SceneObject* badge = app.World().CreateObject("Badge", &overlay->transform());
    auto* rt = badge->AddComponent<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(at / Engine::Canvas::RootOf(*badge)->ScaleFactor());
    rt->SetSizeDelta({40, 40});
    badge->AddComponent<Engine::Image>();
    app.Step();
    ASSERT_TRUE(Engine::Canvas::Raycast(at));
    scene.Press({0, 0});
    EXPECT_EQ(scene.input->DraggingShape(), nullptr);
    scene.Release();
    overlay->SetActive(false);
    scene.Press({0, 0});
    EXPECT_EQ(scene.input->DraggingShape(), scene.At(0, 0));
    scene.Release();
}

}  // namespace
