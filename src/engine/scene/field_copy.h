// Cloning through field lists: values are copied, references into the cloned tree are remapped to
// the clone and references outside it are kept. Used by Instantiate.
#pragma once

#include <unordered_map>

#include "engine/core/object.h"

namespace Engine {

class SceneObject;
class Transform;
class World;

class FieldCopy {
  public:
    // Original object or component -> its clone.
    using Map = std::unordered_map<const Object*, Object*>;

    // Clones `source` and its subtree into `world` under `parent` (hooks held back by the caller),
    // filling `map`. The clone's local transform and active flag are the source's.
    static SceneObject* CloneTree(SceneObject& source, Transform* parent, World& world, Map& map);
};

}  // namespace Engine
