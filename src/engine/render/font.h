// Fonts: TrueType files under the resource folder ("Fonts/DejaVuSans"), each opened once and set
// to the pixel size asked for (rasterised text is cached, so sizes change rarely). Text without a
// font uses Font::Default().
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/object.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Font final : public Object {
  public:
    explicit Font(std::filesystem::path file);
    ~Font() override;

    // The "font" loader (.ttf); throws DataError when the file cannot be opened as a font.
    static std::unique_ptr<Object> LoadFile(const std::filesystem::path& fullPath,
                                            const std::string& resourcePath);
    // "Fonts/DejaVuSans" from the resources, or nullptr when it is missing.
    static Font* Default();
    // Starts the font library once (harmless to call again).
    static bool EnsureLibrary();

    // The face set to `pixelSize` (clamped to 1..512), or nullptr when it cannot be opened. The
    // face is shared by all sizes: use it before asking for another size.
    TTF_Font* At(int pixelSize);
    const std::filesystem::path& File() const { return file_; }
    // Files up to this size are read whole when their face opens and held while it is open;
    // larger ones are read a glyph at a time. Returns the limit before (tests change it).
    static std::size_t HoldWholeUpTo(std::size_t bytes);

  private:
    TTF_Font* Open(int pixelSize);
    struct FreeBytes {
        void operator()(void* p) const;
    };
    std::filesystem::path file_;
    // The file's bytes, for a face opened from memory.
    std::unique_ptr<void, FreeBytes> bytes_;
    TTF_Font* face_ = nullptr;
    int size_ = 0;
};

}  // namespace Engine
