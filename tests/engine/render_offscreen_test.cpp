// Real frames on the SDL offscreen backend: sprites, a UI image and a text label land where the
// camera and the canvas say, in their colours, and drawing order follows sorting order.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "render_test_support.h"

namespace {

using namespace SlidefallTest;

// Camera: 5 units half-height on 960 px = 96 px per unit, origin at the window centre (270, 480).
// Canvas: 1080 x 1920 reference on 540 x 960 = 0.5 px per canvas unit.
const char* kScene = R"({"name": "RenderFixture", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"class": "Camera", "_orthographicSize": 5, "_backgroundColor": "#141833FF"}]},
  {"name": "Coral", "position": [-2, 2, 0],
   "components": [{"class": "SpriteRenderer", "_sprite": {"sprite": "Sprites/white"}, "_color": "#FF5A5FFF"}]},
  {"name": "Sky", "position": [1, 2, 0], "scale": [2, 1, 1],
   "components": [{"class": "SpriteRenderer", "_sprite": {"sprite": "Sprites/white"}, "_color": "#2EA7FFFF"}]},
  {"name": "OverUnder", "position": [0, 0, 0],
   "components": [{"class": "SpriteRenderer", "_sprite": {"sprite": "Sprites/white"}, "_color": "#FFB400FF",
                   "_sortingOrder": 2}]},
  {"name": "Under", "position": [0, 0, 0],
   "components": [{"class": "SpriteRenderer", "_sprite": {"sprite": "Sprites/white"}, "_color": "#9B5DE5FF",
                   "_sortingOrder": 1}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Panel", "components": [
       {"class": "RectTransform", "_anchoredPosition": [0, -500], "_sizeDelta": [300, 200]},
       {"class": "Image", "_sprite": {"sprite": "Sprites/white"}, "_color": "#3DDC84FF"}]},
    {"name": "Score", "components": [
       {"class": "RectTransform", "_anchoredPosition": [0, -800], "_sizeDelta": [800, 160]},
       {"class": "Text", "_text": "88888", "_font": {"font": "Fonts/DejaVuSans"}, "_fontSize": 120,
        "_color": "#FFFFFFFF"}]}
  ]}
]})";

bool Near(Rgb a, Rgb b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

std::string Describe(Rgb c) {
    return fmt::format("({}, {}, {})", c.r, c.g, c.b);
}

class RenderOffscreen : public testing::Test {
  protected:
    void SetUp() override {
        res.AddFile("Scenes/RenderFixture.json", kScene);
        ASSERT_TRUE(app.platform->Ok()) << app.platform->Error();
        app.world->Scenes().LoadSceneNow("RenderFixture");
        app.world->Frame();
        // The scene at rest draws once more in full, keeping the renderer's copies it needs.
        app.world->Frame();
    }
    // Saves the frame beside the test's temporary files when a check fails.
    void Keep(const Engine::RenderTexture& img) {
        if (HasFailure()) {
            const auto path =
                std::filesystem::temp_directory_path() / "render_offscreen_failure.png";
            Engine::ScreenCapture::WriteFile(path.string(), Engine::ScreenCapture::EncodePNG(img));
            ADD_FAILURE() << "frame saved to " << path;
        }
    }
    FixtureResources res;
    OffscreenApp app;
};

TEST_F(RenderOffscreen, ObjectsAppearInTheirColoursAtTheirPlaces) {
    const Engine::RenderTexture img = app.platform->Capture(*app.world);
    ASSERT_EQ(img.Width(), 540);
    ASSERT_EQ(img.Height(), 960);
    struct Probe {
        const char* what;
        int x, y;  // device pixels, top-left origin
        Rgb expected;
    } probes[] = {
        {"background", 20, 20, {0x14, 0x18, 0x33}},
        {"coral sprite centre", 270 - 192, 480 - 192, {0xFF, 0x5A, 0x5F}},
        {"sky sprite centre", 270 + 96, 480 - 192, {0x2E, 0xA7, 0xFF}},
        // The sky sprite is scaled 2x in x: 96 px from its centre is still inside it.
        {"sky sprite, stretched edge", 270 + 96 + 90, 480 - 192, {0x2E, 0xA7, 0xFF}},
        {"outside the coral sprite", 270 - 192 + 60, 480 - 192, {0x14, 0x18, 0x33}},
        // Sorting order 2 draws over order 1 although it was created first.
        {"overlap: higher sorting order on top", 270, 480, {0xFF, 0xB4, 0x00}},
        {"UI image centre", 270, 480 + 250, {0x3D, 0xDC, 0x84}},
    };
    for (const Probe& p : probes) {
        const Rgb got = At(img, p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected))
            << p.what << " at (" << p.x << ", " << p.y << "): got " << Describe(got)
            << ", expected " << Describe(p.expected);
    }
    // The label: 400 x 80 px around (270, 880); glyphs make a good share of it light.
    int light = 0, total = 0;
    for (int y = 880 - 40; y < 880 + 40; ++y)
        for (int x = 270 - 200; x < 270 + 200; ++x, ++total)
            if (At(img, x, y).r > 200 && At(img, x, y).g > 200) ++light;
    EXPECT_GT(light, total / 20) << "the label's area shows no text";
    EXPECT_LT(light, total / 2);
    Keep(img);
    if (std::getenv("SLIDEFALL_KEEP_FRAMES"))
        Engine::ScreenCapture::WriteFile("render_offscreen.png",
                                         Engine::ScreenCapture::EncodePNG(img));
}

TEST_F(RenderOffscreen, UnchangedFrameIsNotRedrawnAndAChangeIs) {
    const long drawn = app.platform->FramesDrawn();
    app.world->Frame();
    app.world->Frame();
    EXPECT_EQ(app.platform->FramesDrawn(), drawn);
    EXPECT_EQ(app.platform->FramesSkipped(), 2);
    auto* coral = app.world->Find("Coral")->GetComponent<Engine::SpriteRenderer>();
    coral->SetColor(Engine::Color(0, 1, 0, 1));
    app.world->Frame();
    EXPECT_EQ(app.platform->FramesDrawn(), drawn + 1);
    const Engine::RenderTexture img = app.platform->Capture(*app.world);
    EXPECT_TRUE(Near(At(img, 78, 288), {0, 255, 0}));
    Keep(img);
}

TEST_F(RenderOffscreen, RedrawingOnlyTheChangedAreaGivesTheSameFrameAsAFullRedraw) {
    app.world->Frame();  // the first frame is always drawn whole
    auto* sky = app.world->Find("Sky");
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"a sprite moves",
         [&] {
             sky->transform().SetPosition({0.5f, -1, 0});
         }},
        {"a sprite disappears", [&] { sky->SetActive(false); }},
        {"the label changes",
         [&] { app.world->Find("Score")->GetComponent<Engine::Text>()->SetText("1"); }},
        {"draw order flips",
         [&] {
             app.world->Find("Under")->GetComponent<Engine::SpriteRenderer>()->SetSortingOrder(3);
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        const long partial = app.platform->FramesPartial();
        app.world->Frame();
        EXPECT_EQ(app.platform->FramesPartial(), partial + 1) << c.what;
        const Engine::RenderTexture shown = app.platform->ReadShown();
        const Engine::RenderTexture full = app.platform->Capture(*app.world);
        int differing = 0;
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x)
                differing += shown.PixelRGBA(x, y) != full.PixelRGBA(x, y);
        EXPECT_EQ(differing, 0) << c.what;
        if (differing) Keep(shown);
    }
}

TEST_F(RenderOffscreen, CameraAloneRendersIntoATargetWithItsBackgroundAlpha) {
    Engine::Camera* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->SetBackgroundColor({0, 0, 0, 0});
    Engine::RenderTexture target(270, 480);
    cam->SetTargetTexture(&target);
    cam->Render();
    cam->SetTargetTexture(nullptr);
    // Half the size: 48 px per unit; the coral sprite centre is at (135 - 96, 240 - 96).
    EXPECT_EQ(target.PixelRGBA(135 - 96, 240 - 96), 0xFF5A5FFFu);
    EXPECT_EQ(target.PixelRGBA(5, 5), 0u) << "background must stay transparent";
    // No UI in a camera picture: where the panel is on screen there is only background.
    EXPECT_EQ(target.PixelRGBA(135, 240 + 125), 0u);
    const auto png = Engine::ScreenCapture::EncodePNG(target);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
}

}  // namespace
