// PNG files in and out of pixels, straight through libpng: the game reads and writes no other
// image format, so it loads no general image library (and none of the codecs it would bring).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace Engine {

class PngCodec {
  public:
    // The image in the PNG file at `path` as an RGBA32 surface (the caller frees it), or nullptr
    // with `error` saying why.
    static SDL_Surface* Load(const std::string& path, std::string& error);
    // The same from the bytes of a PNG file held in memory.
    static SDL_Surface* Decode(const void* bytes, std::size_t size, std::string& error);
    // Row-major RGBA8 pixels, top row first, encoded as a PNG file; empty when they cannot be.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba,
                                            std::string& error);
};

}  // namespace Engine
