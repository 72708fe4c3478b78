// Reaches into the world's private lists so that a test can plant the faults its checks must find.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/scene/world.h"

namespace Engine {

struct WorldProbe {
    // The list of roots that `o` is walked from (its scene's).
    static std::vector<Transform*>& RootsOf(const SceneObject& o) { return World::MutableRoots(o); }
    static void Remove(std::vector<Transform*>& list, const Transform* t) {
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
    }
    // Makes the end-of-frame check look again after a planted fault.
    static void StructureChanged() { World::StructureChanged(); }
};

}  // namespace Engine
