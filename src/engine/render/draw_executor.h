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
};

}  // namespace Engine
