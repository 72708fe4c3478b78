#include "startup/initialize_on_load_objects.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Vantrel::Essentials::Infos {

namespace {
// A Ref, so that a list dropped by the resource cache is loaded again instead of dangling.
Engine::Ref<InitializeOnLoadObjects>& DefaultRef() {
    static Engine::Ref<InitializeOnLoadObjects> ref;
    return ref;
}
}  // namespace

InitializeOnLoadObjects* InitializeOnLoadObjects::Default() {
    auto& ref = DefaultRef();
    if (!ref) ref = Engine::Resources::Load<InitializeOnLoadObjects>("InitializeOnLoadObjects");
    return ref.Get();
}

std::vector<Engine::SceneObject*> InitializeOnLoadObjects::Create() {
    std::vector<Engine::SceneObject*> made;
    InitializeOnLoadObjects* list = Default();
    if (!list) {
        Engine::Log::Error(
            "InitializeOnLoadObjects.json is missing from the resources; no start-up objects");
        return made;
    }
    // A copy: a created object may touch the resource cache.
    auto entries = list->_objects;
    if (CreatesDevelopmentObjects())
        entries.insert(entries.end(), list->_developmentObjects.begin(),
                       list->_developmentObjects.end());
    for (const auto& entry : entries)
        if (entry) made.push_back(Engine::Instantiate(entry.Get()));
    return made;
}

bool InitializeOnLoadObjects::CreatesDevelopmentObjects() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace Vantrel::Essentials::Infos
