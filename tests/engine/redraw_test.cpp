// A frame in which nothing was marked as changed is not even built: every kind of change the game
// makes must therefore show in the very next frame, exactly as a full redraw would draw it.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render_test_support.h"

namespace {

using namespace SlidefallTest;

// A board parent holding a shape, a score label, a panel under a canvas group and a burst
// emitter that does not play on its own.
const char* kScene = R"({"name": "RedrawFixture", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"class": "Camera", "_orthographicSize": 5, "_backgroundColor": "#141833FF"}]},
  {"name": "Board", "position": [-1, 0, 0], "children": [
    {"name": "Shape", "position": [-1, 2, 0], "scale": [0.5, 0.5, 1],
     "components": [{"class": "SpriteRenderer", "_sprite": {"sprite": "Sprites/white"}, "_color": "#FF5A5FFF"}]}
  ]},
  {"name": "Burst", "position": [2, -2, 0],
   "components": [{"class": "ParticleSystem", "_texture": {"sprite": "Sprites/white"}, "_count": 6,
                   "_playOnAwake": false, "_startSize": 0.4, "_endSize": 0.3, "_lifetime": 2,
                   "_color": "#FFB400FF"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Panel", "components": [
       {"class": "RectTransform", "_anchoredPosition": [0, -500], "_sizeDelta": [300, 200]},
       {"class": "CanvasGroup"},
       {"class": "Image", "_sprite": {"sprite": "Sprites/white"}, "_color": "#3DDC84FF"}]},
    {"name": "Score", "components": [
       {"class": "RectTransform", "_anchoredPosition": [0, 700], "_sizeDelta": [800, 160]},
       {"class": "Text", "_text": "16", "_font": {"font": "Fonts/DejaVuSans"}, "_fontSize": 120,
        "_color": "#FFFFFFFF"}]}
  ]}
]})";

// Counts the pixels that differ at all, with no tolerance: a comparison adds 0 or 1. The loops run
// over the size of a, so b must be the same size; here both come from the same platform.
int DifferingPixels(const Engine::RenderTexture& a, const Engine::RenderTexture& b) {
    int n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.PixelRGBA(x, y) != b.PixelRGBA(x, y);
    return n;
}

// The tests on this fixture start with the scene already on screen. As members, res is built
// before app and destroyed after it, and the scene file must be in res before app loads it by
// name.
class Redraw : public testing::Test {
  protected:
    void SetUp() override {
        res.AddFile("Scenes/RedrawFixture.json", kScene);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // platform that did not start.
        ASSERT_TRUE(app.platform->Ok()) << app.platform->Error();
        // As in a release build: an unmarked change would simply not be drawn.
        app.platform->SetVerifySkips(false);
        app.world->Scenes().LoadSceneNow("RedrawFixture");
        // These frames bring the loaded scene to the screen; the still-frame test counts on the
        // next one having nothing left to draw.
        app.world->Frame();
        app.world->Frame();
    }
    Engine::SceneObject& Find(const char* name) { return *app.world->Find(name); }
    // Adds a failure that does not stop the test, so the remaining changes are still tried, and
    // its message tells where the picture is.
    void Keep(const Engine::RenderTexture& img, const std::string& what) {
        const auto path = std::filesystem::temp_directory_path() / ("redraw_" + what + ".png");
        Engine::ScreenCapture::WriteFile(path.string(), Engine::ScreenCapture::EncodePNG(img));
        ADD_FAILURE() << what << ": frame saved to " << path;
    }
    FixtureResources res;
    OffscreenApp app;
};

TEST_F(Redraw, AStillFrameIsSkippedWithoutBuilding) {
    const long drawn = app.platform->FramesDrawn();
    for (int i = 0; i < 3; ++i) app.world->Frame();
    EXPECT_EQ(app.platform->FramesDrawn(), drawn);
    // Writing the values a frame already shows is no change either.
    Find("Shape").transform().SetLocalPosition({-1, 2, 0});
    Find("Score").GetComponent<Engine::Text>()->SetText("16");
    // The scene file gives the group no alpha, so 1 must be its default for this to be no change.
    Find("Panel").GetComponent<Engine::CanvasGroup>()->SetAlpha(1);
    // Read after the three writes, so comparing it shows only that the frame itself marks nothing.
    // A write that wrongly marked a change would show in the count of drawn frames instead.
    const std::uint64_t stamp = Engine::DrawChanges::Stamp();
    app.world->Frame();
    EXPECT_EQ(Engine::DrawChanges::Stamp(), stamp);
    EXPECT_EQ(app.platform->FramesDrawn(), drawn);
}

TEST_F(Redraw, EveryKindOfChangeIsDrawnInTheNextFrame) {
    // The changes build on each other, so their order matters: the burst must start before its
    // particles can fly, and the shape is hidden last because its moves would not show afterwards.
    // The flying step calls nothing, so there the passing of time alone has to cause the redraw.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a shape moves",
         [&] {
             Find("Shape").transform().SetLocalPosition({0, 1, 0});
         }},
        {"the board moves its shapes",
         [&] {
             // Only the parent is touched. The shape stood at world x -1 + 0 = -1 after the step
             // before and now stands at -2 + 0 = -2, so a change to the parent has to reach the
             // drawing of its child.
             Find("Board").transform().SetPosition({-2, 0, 0});
         }},
        {"a shape changes colour",
         [&] {
             Find("Shape").GetComponent<Engine::SpriteRenderer>()->SetColor({0.2f, 0.6f, 1, 1});
         }},
        {"the score changes", [&] { Find("Score").GetComponent<Engine::Text>()->SetText("17"); }},
        {"a panel fades",
         [&] { Find("Panel").GetComponent<Engine::CanvasGroup>()->SetAlpha(0.4f); }},
        {"a burst starts", [&] { Find("Burst").GetComponent<Engine::ParticleSystem>()->Play(); }},
        {"the burst's particles fly", [] {}},
        {"a new label appears",
         [&] {
             Engine::SceneObject* o = app.world->CreateObject("Note", &Find("Canvas").transform());
             auto* rt = o->AddComponent<Engine::RectTransform>();
             rt->SetAnchoredPosition({0, 300});
             rt->SetSizeDelta({800, 120});
             auto* t = o->AddComponent<Engine::Text>();
             t->SetFontSize(90);
             t->SetText("New best!");
         }},
        {"a shape is hidden", [&] { Find("Shape").SetActive(false); }},
    };
    for (const Change& c : changes) {
        const Engine::RenderTexture before = app.platform->ReadShown();
        const long drawn = app.platform->FramesDrawn();
        c.apply();
        app.world->Frame();
        EXPECT_EQ(app.platform->FramesDrawn(), drawn + 1) << c.what;
        const Engine::RenderTexture shown = app.platform->ReadShown();
        // This check catches a picture that stayed as it was, the one against the full redraw a
        // picture only partly brought up to date. No frame runs between ReadShown and Capture, so
        // both show the same moment.
        EXPECT_GT(DifferingPixels(before, shown), 0) << c.what << ": nothing changed on screen";
        const Engine::RenderTexture full = app.platform->Capture(*app.world);
        const int stale = DifferingPixels(shown, full);
        EXPECT_EQ(stale, 0) << c.what << ": the shown frame differs from a full redraw";
        if (stale) Keep(shown, c.what);
    }
}

TEST(IdleLoop, AStillWindowSleepsInTheEventQueueAndAnAnimatingOneDoesNot) {
    FixtureResources res;
    res.AddFile("Scenes/RedrawFixture.json", kScene);
    OffscreenApp app({540, 960}, 60);
    ASSERT_TRUE(app.platform->Ok()) << app.platform->Error();
    app.world->Scenes().LoadSceneNow("RedrawFixture");
    // Nothing is due on a still screen: each frame sleeps until the timer it is given.
    for (int i = 0; i < 6; ++i) {
        // Set anew before each frame, 0.15 ahead of the current time, so that the loop has a
        // moment to sleep until.
        app.world->WakeAt(Engine::Time::unscaledTime + 0.15);
        app.world->Frame();
    }
    EXPECT_GT(app.platform->IdleWaits(), 0);
    app.world->Find("Burst")->GetComponent<Engine::ParticleSystem>()->Play();
    app.world->Frame();
    // Read after one frame with the burst running, so a sleep during the change-over is not
    // counted. The particles live for 2 seconds, and even three sleeps of 0.15 would use only 0.45
    // of that.
    const long waits = app.platform->IdleWaits();
    for (int i = 0; i < 3; ++i) app.world->Frame();
    EXPECT_EQ(app.platform->IdleWaits(), waits) << "frames with flying particles must not sleep";
}

// A display keeps its rate only while frames keep coming: a frame the loop runs in its slot (a
// finger held) presents even when nothing changed, without drawing; once the loop may sleep, an
// unchanged frame presents nothing.
TEST(IdleLoop, FramesInTheirSlotsPresentTheShownPictureAgainAndAStillOneNothing) {
    for (const bool verifySkips : {false, true}) {
        SCOPED_TRACE(verifySkips ? "draw list built and compared" : "draw list not built");
        FixtureResources res;
        res.AddFile("Scenes/RedrawFixture.json", kScene);
        OffscreenApp app({540, 960}, 60);
        ASSERT_TRUE(app.platform->Ok()) << app.platform->Error();
        app.platform->SetVerifySkips(verifySkips);
        app.world->Scenes().LoadSceneNow("RedrawFixture");
        // Timers far enough apart that each still frame sleeps until the next one.
        for (int k = 1; k <= 30; ++k) app.world->WakeAt(Engine::Time::unscaledTime + 0.15 * k);
        Engine::SdlPlatform& p = *app.platform;
        // Runs frames until one has slept, eight at most, since the first ones after a load or a
        // release may still have work. A failed ASSERT_GT leaves only the lambda, so the test
        // itself goes on.
        auto frameUntilItSleeps = [&] {
            const long waits = p.IdleWaits();
            for (int i = 0; i < 8 && p.IdleWaits() == waits; ++i) app.world->Frame();
            ASSERT_GT(p.IdleWaits(), waits) << "the loop never slept";
        };
        auto stillFramesPresentNothing = [&](const char* when) {
            const long drawn = p.FramesDrawn(), reshown = p.FramesReshown(), waits = p.IdleWaits();
            for (int i = 0; i < 3; ++i) app.world->Frame();
            EXPECT_EQ(p.FramesDrawn(), drawn) << when;
            EXPECT_EQ(p.FramesReshown(), reshown) << when;
            EXPECT_GT(p.IdleWaits(), waits) << when;
        };
        auto push = [](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = 20;
            e.button.y = 900;
            SDL_PushEvent(&e);
        };
        // From here the test runs at most 8 + 3 + 2 + 5 + 8 + 3 = 29 frames, fewer than the 30
        // timers set above.
        frameUntilItSleeps();
        stillFramesPresentNothing("before the press");
        const Engine::RenderTexture shown = p.ReadShown();
        // SDL may hand a pushed event to the second poll after a wait.
        push(SDL_MOUSEBUTTONDOWN);
        for (int i = 0; i < 2 && !Engine::Input::GetPointer(); ++i) app.world->Frame();
        ASSERT_TRUE(Engine::Input::GetPointer());
        // Read only once the press has arrived: the frames that waited for it may have slept, and
        // the checks below allow no sleep and exactly five presents.
        const long drawn = p.FramesDrawn(), reshown = p.FramesReshown(), waits = p.IdleWaits();
        for (int i = 0; i < 5; ++i) app.world->Frame();
        EXPECT_EQ(p.FramesDrawn(), drawn) << "a held pointer changes nothing drawn";
        EXPECT_EQ(p.FramesReshown(), reshown + 5) << "every frame while held presents";
        EXPECT_EQ(p.IdleWaits(), waits);
        EXPECT_EQ(DifferingPixels(shown, p.ReadShown()), 0);
        push(SDL_MOUSEBUTTONUP);
        // The release may take a frame or more to arrive, and until then frames still present, so
        // the still check waits for the first sleep.
        frameUntilItSleeps();
        stillFramesPresentNothing("after the release");
    }
}

}  // namespace
