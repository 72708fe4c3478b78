// Fonts: TrueType files under the resource folder ("Fonts/DejaVuSans"), opened at each pixel size
// on first use. Text without a font uses Font::Default().
#pragma once

#include <filesystem>
#include <map>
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

    // The face at `pixelSize` (clamped to 1..512), or nullptr when it cannot be opened.
    TTF_Font* At(int pixelSize);
    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
    std::map<int, TTF_Font*> sizes_;
};

}  // namespace Engine
