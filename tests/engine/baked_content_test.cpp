// The build's baked content: every sprite and sound the game names exists with the right form.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <fmt/format.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/png_codec.h"

using Engine::Resources;

namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct SpriteCase {
    std::string path;
    int width, height;
};

std::vector<SpriteCase> Sprites() {
    std::vector<SpriteCase> out;
    for (int s = 1; s <= 4; ++s)
        for (int c = 0; c <= 7; ++c)
            out.push_back({fmt::format("Sprites/Shapes/shape_s{}_c{}", s, c), 128 * s, 128});
    for (const char* t : {"tile_even", "tile_odd", "tile_white"})
        out.push_back({std::string("Sprites/Tiles/") + t, 128, 128});
    for (int s = 1; s <= 4; ++s) out.push_back({fmt::format("Sprites/NextRow/size_{}", s), 128 * s, 32});
    for (int c = 0; c <= 7; ++c) out.push_back({fmt::format("Sprites/Particles/particle_c{}", c), 32, 32});
    out.push_back({"Sprites/Icon/app_icon", 512, 512});
    return out;
}

TEST(BakedContent, SpritesHaveTheirSizeAndMeta) {
    for (const SpriteCase& sc : Sprites()) {
        SCOPED_TRACE(sc.path);
        const auto png = Resources::FullPath(sc.path + ".png");
        std::string error;
        SDL_Surface* surface = Engine::PngCodec::Load(png.string(), error);
        ASSERT_NE(surface, nullptr) << error;
        EXPECT_EQ(surface->w, sc.width);
        EXPECT_EQ(surface->h, sc.height);
        SDL_FreeSurface(surface);
        auto meta = nlohmann::json::parse(ReadAll(Resources::FullPath(sc.path + ".json")));
        EXPECT_EQ(meta.at("pixelsPerUnit").get<int>(), 128);
    }
}

TEST(BakedContent, SoundsAreWavAndMusicLoopsLongEnough) {
    for (const char* name : {"place", "break_1", "break_2", "break_3", "new_row", "rainbow",
                             "game_over", "button", "music_loop"}) {
        SCOPED_TRACE(name);
        auto bytes = ReadAll(Resources::FullPath(std::string("Audio/") + name + ".wav"));
        auto info = Engine::AudioClip::ParseWav(bytes);
        ASSERT_TRUE(info.ok) << info.problem;
        EXPECT_GT(info.lengthSeconds, 0.02);
        if (std::string(name) == "music_loop") EXPECT_GE(info.lengthSeconds, 16.0);
        else EXPECT_LT(info.lengthSeconds, 3.0);
    }
}

}  // namespace
