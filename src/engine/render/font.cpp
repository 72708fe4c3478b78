#include "engine/render/font.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/render/text_cache.h"

namespace Engine {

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
        face_ = TTF_OpenFont(file_.string().c_str(), pixelSize);
        if (face_) size_ = pixelSize;
        return face_;
    }
    if (TTF_SetFontSize(face_, pixelSize) != 0) return nullptr;
    size_ = pixelSize;
    return face_;
}

}  // namespace Engine
