// Turns the world into one frame's DrawList: the camera's background, the world renderers in
// drawing order (sorting order, then far-to-near z, then creation), then every UI canvas on top.
#pragma once

#include "engine/math/vector.h"
#include "engine/render/draw_list.h"

namespace Engine {

class Camera;
class World;

class FrameBuilder {
  public:
    struct Options {
        Camera* camera = nullptr;  // nullptr: the main camera
        bool ui = true;            // draw the canvases
        bool opaque = true;        // the screen has no alpha: the clear colour is made opaque
        // A frame to be shown (true), or a picture taken of the frame on screen (false): text
        // that only the screen draws is kept cached, so the next frame draws the same textures.
        bool newFrame = true;
    };
    // Fills `out` (cleared first) for a drawing area of `size` pixels.
    static void Build(World& world, Vector2Int size, const Options& options, DrawList& out);
};

}  // namespace Engine
