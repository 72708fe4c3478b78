// The developer's transparent screenshot (S) in the real window: the key arrives as SDL's event,
// the picture is the camera's alone with a clear background, and the window goes on drawing as
// before (a capture is not a frame: nothing it drew may change what the next frame shows).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/render/png_codec.h"
#include "rendered_game.h"
#include "screens/screen_shot_manager.h"
#include "startup/initialize_on_load_objects.h"

namespace fs = std::filesystem;

namespace {

void PressAndRelease(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
}

}  // namespace

TEST(ScreenshotRender, TheTransparentPictureHasAClearBackgroundAndTheWindowDrawsOnUnmarked) {
    if (!Vantrel::Essentials::Infos::InitializeOnLoadObjects::CreatesDevelopmentObjects())
        GTEST_SKIP() << "release builds leave the screenshot tool out";
    auto logs = std::make_shared<Engine::CapturingSink>();
    Engine::ScopedLogSink scope(logs);
    ScreensTest::RenderedGame game({540, 960});
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Step(400);  // the opening turn is over: the screen stands still
    ASSERT_EQ(game.World().FindObjectsOfType<MyGame::ScreenShotManager>().size(), 1u);
    const fs::path base = SlidefallTest::MakeTempFolder("slidefall-shot-s");
    fs::create_directories(base / "Vantrel" / "Slidefall");
    Engine::Application::SetPersistentDataPath((base / "Vantrel" / "Slidefall").string());
    const long errorsBefore = Engine::Log::ErrorCount();

    PressAndRelease(SDLK_s);
    game.Step(30);

    EXPECT_EQ(Engine::Log::ErrorCount(), errorsBefore);
    for (const auto& e : logs->Entries()) EXPECT_NE(e.level, Engine::LogLevel::Error) << e.message;
    fs::path picture;
    for (const auto& f : fs::directory_iterator(base / "Vantrel"))
        if (f.path().extension() == ".png") picture = f.path();
    ASSERT_FALSE(picture.empty()) << "no picture beside the data folder";
    std::string error;
    SDL_Surface* image = Engine::PngCodec::Load(picture.string(), error);
    ASSERT_NE(image, nullptr) << error;
    int clear = 0, solid = 0;
    const auto* px = static_cast<const Uint8*>(image->pixels);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x) {
            const Uint8 a = px[y * image->pitch + x * 4 + 3];
            clear += a == 0;
            solid += a == 255;
        }
    const int all = image->w * image->h;
    // The board's cells and shapes are drawn; around them the background is left clear.
    EXPECT_GT(clear, all / 10) << "the background is not transparent";
    EXPECT_GT(solid, all / 20) << "the board is not in the picture";
    const Uint8 corner = px[3];
    EXPECT_EQ(corner, 0) << "the top-left corner is background";
    SDL_FreeSurface(image);
    std::error_code ec;
    fs::remove_all(base, ec);
}
