// The game's view of scene loading: loads take effect at the start of the next frame.
#pragma once

#include <string>

#include "engine/scene/world.h"

namespace Engine {

class SceneManager {
  public:
    // Loads the named scene at the start of the next frame.
    static void LoadScene(const std::string& name) { World::Current().RequestSceneLoad(name); }
    // Loads the scene with this build index at the start of the next frame.
    static void LoadScene(int buildIndex) { World::Current().RequestSceneLoad(buildIndex); }
    static Scene* GetActiveScene() { return World::Current().ActiveScene(); }
};

}  // namespace Engine
