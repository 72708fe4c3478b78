// Plays a DrawList on an SDL renderer: axis-aligned quads as (tinted) copies, which every backend
// and especially the software one does fastest; rotated ones as triangle geometry.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace Engine {

class DrawExecutor {
  public:
    // Clears to the list's clear colour and draws every quad into the current target and viewport.
    static void Execute(const DrawList& list, const RendererHandle& renderer);
    // Redraws only the pixels inside `area` (device pixels of the current viewport): fills it with
    // the clear colour and draws the quads that touch it, clipped. The rest of the target is left
    // as it is, so this is for targets that keep their pixels between frames (software ones).
    static void ExecuteArea(const DrawList& list, const RendererHandle& renderer, int x, int y,
                            int w, int h);
    // The bounding box of a quad in device pixels, widened to whole pixels.
    static void Bounds(const DrawQuad& q, int& x0, int& y0, int& x1, int& y1);
};

}  // namespace Engine
