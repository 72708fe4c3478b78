// The baker's output folder: writes sprites with their import settings and sounds, and counts them.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "image.h"
#include "wave.h"

namespace Bake {

// Every file the baker writes goes through here, so folders exist and settings stay uniform.
class Output {
  public:
    // Texture pixels per world unit, the same for every sprite.
    static constexpr int kPixelsPerUnit = 128;

    // Writes under `root` (created on demand).
    explicit Output(std::filesystem::path root);

    // Saves `relative` (a .png path) and its .json import settings beside it; a non-zero `border`
    // (left, top, right, bottom in pixels) marks the sprite as nine-sliced.
    void Sprite(const std::string& relative, const Image& image,
                std::array<int, 4> border = {0, 0, 0, 0});

    // Saves `relative` (a .wav path).
    void Sound(const std::string& relative, const Wave& wave);

    // Files written so far, settings files included.
    int Files() const { return files_; }

  private:
    std::filesystem::path Prepare(const std::string& relative);

    std::filesystem::path root_;
    int files_ = 0;
};

}  // namespace Bake
