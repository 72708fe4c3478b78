/*
 * Converts between PNG data and RGBA pixels with libpng's simplified API, where one png_image
 * carries the state from the begin call to the finish call. Load and Decode differ only in where
 * they begin and share FinishRead, which fills a new SDL surface; Encode goes the other way, into
 * a byte vector.
 */
#include "engine/render/png_codec.h"

#include <SDL.h>
#include <png.h>

namespace Engine {

namespace {

// Finishes a read begun on `image`: its pixels as an RGBA32 surface, or nullptr with `error`.
SDL_Surface* FinishRead(png_image& image, std::string& error) {
    // Set between begin and finish, so libpng converts grey, palette or alpha-less files to four
    // bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                       static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        // libpng releases its read state when the finish call runs, whether it succeeds or fails;
        // here that call is never reached.
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        error = image.message;
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

}  // namespace

SDL_Surface* PngCodec::Load(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return nullptr;
    }
    return FinishRead(image, error);
}

SDL_Surface* PngCodec::Decode(const void* bytes, std::size_t size, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, size)) {
        error = image.message;
        return nullptr;
    }
    return FinishRead(image, error);
}

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, const std::uint8_t* rgba,
                                           std::string& error) {
    std::vector<std::uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) {
        error = "no pixels";
        return out;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer this call only works out the byte count, for the second call to fill. Row
    // stride 0 means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba, 0, nullptr)) {
        error = image.message;
        return out;
    }
    out.resize(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba, 0, nullptr)) {
        error = image.message;
        // Already sized by now, and CaptureScreenshot takes only an empty result as failure.
        out.clear();
        return out;
    }
    out.resize(size);
    return out;
}

}  // namespace Engine
