// A loaded scene: its name, build index and root objects. The world's SceneManager owns scenes;
// objects that survive scene loads live in a scene of their own, and templates in one outside the
// world.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class Transform;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& Name() const { return name_; }
    // The scene's index in BuildSettings.json, or -1 for scenes made in code.
    int BuildIndex() const { return buildIndex_; }
    // Root objects in sibling order.
    const std::vector<Transform*>& Roots() const { return roots_; }

  private:
    friend class World;
    friend class SceneLoader;
    friend class SceneManager;
    friend class SceneObject;
    std::vector<Transform*>& MutableRoots() { return roots_; }
    std::string name_;
    int buildIndex_;
    std::vector<Transform*> roots_;
};

}  // namespace Engine
