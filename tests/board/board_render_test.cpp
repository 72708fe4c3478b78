// The board as the player sees it: a seeded game on the real SDL renderer (offscreen driver),
// read back pixel by pixel after its first turn.
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/break_effect.h"
#include "board/shape_infos.h"
#include "board_test_rig.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "presets/preset_value.h"

using BoardTest::BoardRig;

namespace {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

std::string Describe(Rgba c) {
    return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

bool Near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Rgba PixelAt(const Engine::RenderTexture& img, int x, int y) {
    const std::uint32_t p = img.PixelRGBA(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
            static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}

// A texel of a sprite at normalised (u, v), v from the top, as stored in the image file.
Rgba Texel(const Engine::Sprite& sprite, float u, float v) {
    SDL_Surface* s = sprite.GetTexture().Surface();
    const int x = std::clamp(static_cast<int>(u * static_cast<float>(s->w)), 0, s->w - 1);
    const int y = std::clamp(static_cast<int>(v * static_cast<float>(s->h)), 0, s->h - 1);
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rgba Times(Rgba t, Engine::Color c) {
    auto ch = [](int v, float f) { return static_cast<int>(std::lround(v * f)); };
    return {ch(t.r, c.r), ch(t.g, c.g), ch(t.b, c.b), ch(t.a, c.a)};
}

Engine::Color Preset(const char* key) {
    return Vantrel::Presets::PresetValue<Engine::Color>(key, {}, true).Value();
}

// The real platform on the offscreen driver at a fixed 1/60 s frame, with private preferences.
class BoardRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        prefs = SlidefallTest::MakeTempFolder("slidefall-board-render");
        Engine::Application::SetPersistentDataPath(prefs);
        Engine::Prefs::Install(std::make_unique<Engine::PrefsStore>(prefs / "prefs.json"));
        Engine::SdlPlatform::Options o;
        o.windowSize = {540, 960};
        o.hidden = true;
        o.audio = false;
        o.targetFps = 0;
        o.fixedFrameTime = 1.0 / 60;
        platform = std::make_unique<Engine::SdlPlatform>(o);
        ASSERT_TRUE(platform->Ok()) << platform->Error();
        Engine::Input::Reset();
        world = std::make_unique<Engine::World>(platform.get());
    }
    void TearDown() override {
        world.reset();
        platform.reset();
        Engine::Input::Reset();
        Engine::Prefs::Uninstall();
        std::error_code ec;
        std::filesystem::remove_all(prefs, ec);
    }
    // Saves the frame beside the temporary files when a check has failed.
    void KeepOnFailure(const Engine::RenderTexture& img) {
        if (!HasFailure()) return;
        const auto path = std::filesystem::temp_directory_path() / "board_render_failure.png";
        Engine::ScreenCapture::WriteFile(path.string(), Engine::ScreenCapture::EncodePNG(img));
        ADD_FAILURE() << "frame saved to " << path;
    }

    std::filesystem::path prefs;
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<Engine::World> world;
};

TEST_F(BoardRenderTest, AfterTheFirstTurnEachCellShowsItsShapeOrItsChequer) {
    auto* cameraObject = world->CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0, 0.4f, -10});
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographicSize(7.6f);
    camera->SetBackgroundColor({0, 0, 0, 1});

    BoardRig rig(/*startRoutine=*/true);
    Engine::RandomState random(3);  // a first turn that keeps two rows of four colours
    rig.logic->SetRowProvider(
        std::make_unique<ShapeRowProvider>(rig.board->Columns(), nullptr, &random));

    // The opening turn: first row, then a turn that adds the second; wait for every burst too.
    bool started = false;
    int frames = 0;
    while (frames < 1200 && !(started && !rig.logic->Processing() &&
                              world->FindObjectsOfType<BreakEffect>().empty())) {
        world->Frame();
        started = started || rig.logic->Processing();
        ++frames;
    }
    ASSERT_TRUE(started && !rig.logic->Processing()) << "the first turn did not end";
    world->Frame();
    // Debug builds build every frame and compare: rises, falls, breaks and bursts all marked
    // what they changed, so a release build that skips unmarked frames draws them all.
    EXPECT_EQ(platform->UnmarkedChanges(), 0);

    const Engine::RenderTexture img = platform->Capture(*world);
    ASSERT_EQ(img.Width(), camera->PixelWidth());
    ASSERT_EQ(img.Height(), camera->PixelHeight());

    const OccupancyGrid& grid = rig.shapes->Grid();
    const ShapeInfos* catalogue = ShapeInfos::Default();
    ASSERT_NE(catalogue, nullptr);
    const float tile = rig.board->TileSize();
    const Engine::Color odd = Preset("BOARD_ODD_BOX"), even = Preset("BOARD_EVEN_BOX");
    ASSERT_FALSE(Near(Times({255, 255, 255, 255}, odd), Times({255, 255, 255, 255}, even), 3))
        << "the chequer needs two distinct colours";

    int occupied = 0;
    std::vector<int> colours;
    for (int y = 0; y < grid.Rows(); ++y) {
        for (int x = 0; x < grid.Columns(); ++x) {
            SCOPED_TRACE(fmt::format("cell {},{}", x, y));
            const Engine::Vector3 centre = rig.board->CellPosition({x, y});
            const Engine::Vector3 screen = camera->WorldToScreenPoint(centre);
            const int px = static_cast<int>(std::floor(screen.x));
            const int py = img.Height() - 1 - static_cast<int>(std::floor(screen.y));
            const Rgba seen = PixelAt(img, px, py);
            BoardTile* boardTile = (*rig.board)[{x, y}];
            ASSERT_NE(boardTile, nullptr);
            const auto* tileSprite = boardTile->GetComponent<Engine::SpriteRenderer>()->GetSprite();
            ASSERT_NE(tileSprite, nullptr);
            const bool isOdd = (x + y) % 2 == 1;
            const Rgba chequer = Times(Texel(*tileSprite, 0.5f, 0.5f), isOdd ? odd : even);

            Shape* shape = grid.At(x, y);
            if (!shape) {
                EXPECT_TRUE(Near(seen, chequer, 3)) << "empty cell shows " << Describe(seen)
                                                    << ", its chequer is " << Describe(chequer);
                continue;
            }
            ++occupied;
            if (std::find(colours.begin(), colours.end(), shape->Color()) == colours.end())
                colours.push_back(shape->Color());
            // The sprite of the grid's kind at this point: the shape's sprite spans its cells
            // and the gaps between them from the left edge of its leftmost cell.
            Engine::Sprite* sprite = Shape::GetSprite(shape->Color(), shape->Size());
            ASSERT_NE(sprite, nullptr);
            const float left = shape->transform().Position().x - tile / 2;
            const float u = (centre.x - left) / rig.board->GetBoxGrid().Span(shape->Size());
            const Rgba texel = Texel(*sprite, u, 0.5f);
            ASSERT_GE(texel.a, 250) << "the sprite is not opaque at a cell centre";
            EXPECT_TRUE(Near(seen, texel, 8))
                << "colour " << shape->Color() << " size " << shape->Size() << " shows "
                << Describe(seen) << ", its sprite has " << Describe(texel);
            EXPECT_FALSE(Near(seen, chequer, 12)) << "a shape that looks like the empty board";
        }
    }
    // The seed's board is varied enough to tell colours and cells apart.
    EXPECT_GT(occupied, rig.board->Columns());
    EXPECT_GE(colours.size(), 3u);
    KeepOnFailure(img);
}

}  // namespace
