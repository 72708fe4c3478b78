#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/render/text_cache.h"

namespace Engine {

namespace {
// A font cut to the glyphs a build draws is a few tens of KB; a whole one, hundreds.
std::size_t holdWholeUpTo = 256 * 1024;
}  // namespace

void Font::FreeBytes::operator()(void* p) const {
    SDL_free(p);
}

std::size_t Font::HoldWholeUpTo(std::size_t bytes) {
    return std::exchange(holdWholeUpTo, bytes);
}

Font::Font(std::filesystem::path file) : file_(std::move(file)) {}

Font::~Font() {
    TextCache::Forget(this);
    // Faces die with the library; closing them after TTF_Quit would touch freed state.
    if (TTF_WasInit() && face_) TTF_CloseFont(face_);
}

bool Font::EnsureLibrary() {
    return TTF_WasInit() || TTF_Init() == 0;
}

std::unique_ptr<Object> Font::LoadFile(const std::filesystem::path& fullPath,
                                       const std::string& resourcePath) {
    if (!EnsureLibrary()) throw DataError(resourcePath + ".ttf", "", TTF_GetError());
    auto font = std::make_unique<Font>(fullPath);
    // The constructor only stores the path, so this request is what makes a bad file fail at load
    // time.
    if (!font->At(16))
        throw DataError(resourcePath + ".ttf", "",
                        fmt::format("not a usable font: {}", TTF_GetError()));
    return font;
}

Font* Font::Default() {
    return dynamic_cast<Font*>(Resources::LoadKind("font", "Fonts/DejaVuSans"));
}

TTF_Font* Font::At(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (face_ && size_ == pixelSize) return face_;
    if (!face_) {
        if (!EnsureLibrary()) return nullptr;
        // Opened once, while the scene that uses the font loads; the library keeps it open.
        ResourceFiles::Opened(file_.filename().string());
        face_ = Open(pixelSize);
        if (face_) size_ = pixelSize;
        return face_;
    }
    if (TTF_SetFontSize(face_, pixelSize) != 0) return nullptr;
    size_ = pixelSize;
    return face_;
}

TTF_Font* Font::Open(int pixelSize) {
    SDL_RWops* file = SDL_RWFromFile(file_.string().c_str(), "rb");
    if (!file) return nullptr;
    const Sint64 size = SDL_RWsize(file);
    if (size < 0 || static_cast<std::uint64_t>(size) > holdWholeUpTo)
        return TTF_OpenFontRW(file, 1, pixelSize);
    // FreeType reads each glyph's outline with a seek and a read of its own, and each is a system
    // call (in a browser, a call out to the page's file system): a small file is read once.
    std::size_t read = 0;
    bytes_.reset(SDL_LoadFile_RW(file, &read, 1));
    SDL_RWops* memory = bytes_ ? SDL_RWFromConstMem(bytes_.get(), static_cast<int>(read)) : nullptr;
    TTF_Font* face = memory ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    if (!face) bytes_.reset();
    return face;
}

}  // namespace Engine
