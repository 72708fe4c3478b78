// The start-up list: templates of long-lived service objects, instantiated once before the first
// scene loads (the game passes Create() to the runner's before-first-scene hook). Developer tools
// sit in a second list that only builds other than release builds create.
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace Vantrel::Essentials::Infos {

class InitializeOnLoadObjects : public Engine::Asset {
  public:
    void Fields(Engine::FieldVisitor& f) override {
        f("_objects", _objects);
        f("_developmentObjects", _developmentObjects);
    }

    // The packaged list ("InitializeOnLoadObjects"), loaded on first use and kept; nullptr (with an
    // error logged) when it is missing.
    static InitializeOnLoadObjects* Default();
    // Instantiates one copy of every listed template that exists, in list order, then (in
    // development builds) of every development template; empty and destroyed entries are
    // skipped. Returns the copies.
    static std::vector<Engine::SceneObject*> Create();
    // Whether this build creates the development list (every build but a release build).
    static bool CreatesDevelopmentObjects();

    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
    // Developer tools (the screenshot keys): never part of what a player runs.
    std::vector<Engine::Ref<Engine::SceneObject>> _developmentObjects;
};

}  // namespace Vantrel::Essentials::Infos
