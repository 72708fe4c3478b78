// The start-up list: templates of long-lived service objects, instantiated once before the first
// scene loads (the game passes Create() to the runner's before-first-scene hook).
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace Vantrel::Essentials::Infos {

class InitializeOnLoadObjects : public Engine::Asset {
  public:
    void Fields(Engine::FieldVisitor& f) override { f("_objects", _objects); }

    // The packaged list ("InitializeOnLoadObjects"), loaded on first use and kept; nullptr (with an
    // error logged) when it is missing.
    static InitializeOnLoadObjects* Default();
    // Instantiates one copy of every listed template that exists, in list order; empty and
    // destroyed entries are skipped. Returns the copies.
    static std::vector<Engine::SceneObject*> Create();

    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

}  // namespace Vantrel::Essentials::Infos
