// Pictures of the game: the whole screen or one camera alone, rendered by the software renderer
// into memory (so it works the same with a window, offscreen or headless), and PNG encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace Engine {

class Camera;
class DrawList;
class RenderTexture;
class World;

class ScreenCapture {
  public:
    // Renders the current frame (world and UI) at the screen's size times `superSize` and writes
    // it as a PNG; false (and an error logged) when it cannot.
    static bool CaptureScreenshot(const std::string& path, int superSize = 1);
    // The current frame at `size` as a target (world and UI, opaque).
    static RenderTexture CaptureScreen(Vector2Int size);
    // Draws the world through `camera` alone into `target`, keeping the background's alpha.
    static void RenderCamera(Camera& camera, RenderTexture& target);
    // Plays a draw list into `target` with the software renderer.
    static void RenderList(const DrawList& list, RenderTexture& target);

    // PNG bytes of RGBA8 pixels (top row first); empty when encoding fails.
    static std::vector<std::uint8_t> EncodePNG(int width, int height,
                                               const std::vector<std::uint8_t>& rgba);
    static std::vector<std::uint8_t> EncodePNG(const RenderTexture& image);
    // Writes `bytes` to `path`; false (logged) on failure.
    static bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

}  // namespace Engine
