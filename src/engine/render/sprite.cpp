#include "engine/render/sprite.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/render/png_codec.h"

namespace Engine {

Sprite::Sprite(std::unique_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot,
               SpriteBorder border)
    : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot), border_(border) {}

std::unique_ptr<Sprite> Sprite::FromPixels(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           float pixelsPerUnit, SpriteBorder border) {
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4)
        throw OutOfRangeError(
            fmt::format("Sprite::FromPixels: {} bytes for {}x{}", rgba.size(), w, h));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + y * w * 4,
                    static_cast<std::size_t>(w) * 4);
    return std::make_unique<Sprite>(std::make_unique<Texture>(s), pixelsPerUnit,
                                    Vector2{0.5f, 0.5f}, border);
}

std::unique_ptr<Sprite> Sprite::Solid(int w, int h, Color c, float pixelsPerUnit,
                                      SpriteBorder border) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.R8();
        px[i + 1] = c.G8();
        px[i + 2] = c.B8();
        px[i + 3] = c.A8();
    }
    return FromPixels(w, h, px, pixelsPerUnit, border);
}

std::unique_ptr<Object> Sprite::LoadFile(const std::filesystem::path& fullPath,
                                         const std::string& resourcePath) {
    const std::string file = resourcePath + ".png";
    float ppu = 128;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    std::filesystem::path meta = fullPath;
    meta.replace_extension(".json");
    if (std::filesystem::exists(meta)) {
        const std::string metaFile = resourcePath + ".json";
        std::ifstream in(meta, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw DataError(metaFile, "", "not a JSON object");
        try {
            if (j.contains("pixelsPerUnit")) ppu = j["pixelsPerUnit"].get<float>();
            if (j.contains("pivot"))
                pivot = {j["pivot"].at(0).get<float>(), j["pivot"].at(1).get<float>()};
            if (j.contains("border")) {
                const auto& b = j["border"];
                border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                          b.at(3).get<float>()};
            }
        } catch (const nlohmann::json::exception& e) {
            throw DataError(metaFile, "", e.what());
        }
        if (!(ppu > 0)) throw DataError(metaFile, "/pixelsPerUnit", "must be above 0");
    }
    const std::string image = fullPath.string();
    std::string error;
    SDL_Surface* s = PngCodec::Load(image, error);
    if (!s) throw DataError(file, "", fmt::format("cannot read the image: {}", error));
    // The decoded pixels are only needed to make the renderer's copies: they go once those are
    // made and are decoded again for a copy at a new size.
    auto reload = [image] {
        std::string ignored;
        return PngCodec::Load(image, ignored);
    };
    return std::make_unique<Sprite>(std::make_unique<Texture>(s, reload), ppu, pivot, border);
}

}  // namespace Engine
