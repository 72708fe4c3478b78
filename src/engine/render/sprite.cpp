#include "engine/render/sprite.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/png_codec.h"
#include "engine/scene/scene_loader.h"
#include "engine/serialization/json_fields.h"

namespace Engine {

Sprite::Sprite(std::unique_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot,
               SpriteBorder border)
    : texture_(std::move(texture)), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot), border_(border) {
    if (border_.Any()) texture_->DrawnInSlices();
}

std::unique_ptr<Sprite> Sprite::FromPixels(int w, int h, const std::vector<std::uint8_t>& rgba,
                                           float pixelsPerUnit, SpriteBorder border) {
    // The buffer must match the size exactly: 2x3 pixels need 2 * 3 * 4 = 24 bytes. The cast comes
    // first so that the product is computed in size_t rather than int.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4)
        throw OutOfRangeError(
            fmt::format("Sprite::FromPixels: {} bytes for {}x{}", rgba.size(), w, h));
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Rows are copied one at a time because the surface's pitch may exceed w * 4 bytes, whereas
    // the source rows are tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + y * w * 4,
                    static_cast<std::size_t>(w) * 4);
    // The pivot is fixed at the centre here; callers can choose only the scale and the border.
    return std::make_unique<Sprite>(std::make_unique<Texture>(s), pixelsPerUnit,
                                    Vector2{0.5f, 0.5f}, border);
}

std::unique_ptr<Sprite> Sprite::Solid(int w, int h, Color c, float pixelsPerUnit,
                                      SpriteBorder border) {
    // A zero width or height gives an empty buffer, which FromPixels refuses with an exception.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.R8();
        px[i + 1] = c.G8();
        px[i + 2] = c.B8();
        px[i + 3] = c.A8();
    }
    return FromPixels(w, h, px, pixelsPerUnit, border);
}

namespace {

// Sprites are drawn from textures a phone can hold; a PNG header announcing more (a small file can
// declare gigapixels that decode to gigabytes) is refused before any pixel is decoded.
constexpr std::uint32_t kMaxSpriteSide = 8192;

void CheckPngSize(const std::string& bytes, const std::string& file) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(head, kSignature, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return;  // the decoder reports it
    auto be32 = [&](int at) {
        return static_cast<std::uint32_t>(head[at]) << 24 |
               static_cast<std::uint32_t>(head[at + 1]) << 16 |
               static_cast<std::uint32_t>(head[at + 2]) << 8 |
               static_cast<std::uint32_t>(head[at + 3]);
    };
    const std::uint32_t w = be32(16), h = be32(20);
    if (w > kMaxSpriteSide || h > kMaxSpriteSide)
        throw DataError(
            file, "",
            fmt::format("the image is {}x{} pixels; at most {} a side", w, h, kMaxSpriteSide));
}

// Runs as each scene load begins: the sprites whose pixels went after the last load read their
// files again, so the copies this load makes come from pixels.
void ReadLetGoPixelsAgain() {
    const auto start = std::chrono::steady_clock::now();
    if (const int back = Texture::TakeBackPixels())
        Log::Verbose(fmt::format(
            "{} sprites read again for the load in {:.1f} ms", back,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count()));
}

}  // namespace

std::unique_ptr<Object> Sprite::LoadFile(const std::filesystem::path& fullPath,
                                         const std::string& resourcePath) {
    const std::string file = resourcePath + ".png";
    float ppu = 128;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    const std::string metaFile = resourcePath + ".json";
    // Through the resource folder, so a meta file is held to the same rules as every other file.
    if (Resources::Exists(metaFile)) {
        const nlohmann::json j = SceneLoader::Parse(Resources::ReadText(metaFile), metaFile);
        if (!j.is_object()) throw DataError(metaFile, "", "not a JSON object");
        auto number = [&](const nlohmann::json& v, const std::string& where) {
            return JsonFieldReader::ToFloat(v, metaFile, where);
        };
        auto list = [&](const char* key, std::size_t n) -> const nlohmann::json& {
            const nlohmann::json& v = j[key];
            if (!v.is_array() || v.size() != n)
                throw DataError(metaFile, std::string("/") + key,
                                fmt::format("expected a list of {} numbers", n));
            return v;
        };
        if (j.contains("pixelsPerUnit")) ppu = number(j["pixelsPerUnit"], "/pixelsPerUnit");
        if (j.contains("pivot")) {
            const auto& p = list("pivot", 2);
            pivot = {number(p[0], "/pivot/0"), number(p[1], "/pivot/1")};
        }
        if (j.contains("border")) {
            const auto& b = list("border", 4);
            border = {number(b[0], "/border/0"), number(b[1], "/border/1"),
                      number(b[2], "/border/2"), number(b[3], "/border/3")};
        }
        if (!(ppu > 0) || !std::isfinite(ppu))
            throw DataError(metaFile, "/pixelsPerUnit", "must be a number above 0");
    }
    // Read and decoded now, while the scene that refers to it loads: its frames never wait on
    // the file or the decoder.
    const std::string bytes = ResourceFiles::Read(fullPath, file, Resources::kMaxMediaBytes);
    CheckPngSize(bytes, file);
    std::string error;
    SDL_Surface* pixels = PngCodec::Decode(bytes.data(), bytes.size(), error);
    if (!pixels) throw DataError(file, "", fmt::format("cannot read the image: {}", error));
    // Once its copies are made the pixels go, and the file's bytes with them: a later load, which
    // may need new copies, reads the file again as it begins.
    static const bool readAgainAtLoads = (ResourceFiles::AtEachLoad(ReadLetGoPixelsAgain), true);
    (void)readAgainAtLoads;
    auto again = [fullPath, file]() -> SDL_Surface* {
        std::string why;
        SDL_Surface* s = nullptr;
        try {
            const std::string bytes =
                ResourceFiles::Read(fullPath, file, Resources::kMaxMediaBytes);
            CheckPngSize(bytes, file);
            s = PngCodec::Decode(bytes.data(), bytes.size(), why);
        } catch (const DataError& e) {
            why = e.what();
        }
        if (!s) Log::Error(fmt::format("{}: cannot read the image again: {}", file, why));
        return s;
    };
    auto texture = std::make_unique<Texture>(pixels, std::move(again));
    texture->MakeAgainOnlyAtLoads();
    // A folder holds one kind of picture (the shapes in their colours): drawn at one size.
    texture->SetKin(std::filesystem::path(resourcePath).parent_path().generic_string());
    return std::make_unique<Sprite>(std::move(texture), ppu, pivot, border);
}

}  // namespace Engine
