// The screen (window drawable) size in pixels, as the game reads it.
#pragma once

#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace Engine {

class Screen {
  public:
    static int width() { return Size().x; }
    static int height() { return Size().y; }
    static Vector2Int Size() {
        World* w = World::CurrentOrNull();
        return w && w->GetPlatform() ? w->GetPlatform()->ScreenSize() : Vector2Int{1080, 1920};
    }
};

}  // namespace Engine
