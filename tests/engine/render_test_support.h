// Shared by the drawing tests: a throwaway resource folder with a white sprite and the font, and
// an SDL platform on the offscreen video driver.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "support/headless_app.h"

namespace SlidefallTest {

// A resource root holding Sprites/white.png (128 x 128), Fonts/DejaVuSans.ttf and the scenes given.
class FixtureResources {
  public:
    FixtureResources() : root_(MakeTempFolder("slidefall-render")) {
        std::filesystem::create_directories(root_ / "Sprites");
        std::filesystem::create_directories(root_ / "Scenes");
        std::filesystem::create_directories(root_ / "Fonts");
        std::vector<std::uint8_t> white(128 * 128 * 4, 255);
        Engine::ScreenCapture::WriteFile((root_ / "Sprites/white.png").string(),
                                         Engine::ScreenCapture::EncodePNG(128, 128, white));
        const auto font = Engine::Resources::Root() / "Fonts/DejaVuSans.ttf";
        std::filesystem::copy_file(font, root_ / "Fonts/DejaVuSans.ttf");
        Engine::Resources::Clear();
        Engine::Resources::SetRoot(root_);
    }
    ~FixtureResources() {
        Engine::Resources::Clear();
        Engine::Resources::ResetRoot();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void AddFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const std::filesystem::path& Root() const { return root_; }

  private:
    std::filesystem::path root_;
};

// A pixel of a rendered picture without its alpha.
struct Rgb {
    int r, g, b;
};
inline Rgb At(const Engine::RenderTexture& img, int x, int y) {
    const std::uint32_t p = img.PixelRGBA(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255),
            static_cast<int>((p >> 8) & 255)};
}

// An SDL platform on the offscreen driver with a world on it; unpaced unless a rate is given.
struct OffscreenApp {
    explicit OffscreenApp(Engine::Vector2Int window = {540, 960}, double targetFps = 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Engine::SdlPlatform::Options o;
        o.windowSize = window;
        o.hidden = true;
        o.audio = false;
        o.targetFps = targetFps;
        platform = std::make_unique<Engine::SdlPlatform>(o);
        Engine::Input::Reset();
        world = std::make_unique<Engine::World>(platform.get());
    }
    ~OffscreenApp() {
        world.reset();
        platform.reset();
        Engine::Input::Reset();
    }
    std::unique_ptr<Engine::SdlPlatform> platform;
    std::unique_ptr<Engine::World> world;
};

}  // namespace SlidefallTest
