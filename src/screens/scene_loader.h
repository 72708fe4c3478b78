// SceneLoader: loads a named scene behind the loading screen as soon as it starts.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace MyGame {

class SceneLoader : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override { f("_sceneName", _sceneName); }
    std::string _sceneName;

  protected:
    void OnStart() override;
};

}  // namespace MyGame
