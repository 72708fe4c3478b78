/*
 * Handles what a scene object does beyond holding data: switching its subtree on and off,
 * surviving scene loads and taking on components. It changes its own state first and then hands
 * over to the current World, which runs the hooks. Templates keep their flags and components but
 * never reach those hooks.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : transform_(*this) {
    SetName(std::move(name));
}

SceneObject::~SceneObject() {
    // A template root leaves the template scene's list when its owner frees it.
    if (isTemplate_ && !transform_.Parent()) {
        auto& roots = World::TemplateScene().MutableRoots();
        roots.erase(std::remove(roots.begin(), roots.end(), &transform_), roots.end());
    }
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

bool SceneObject::ActiveInHierarchy() const {
    // A template counts as inactive whatever its own flag says.
    if (isTemplate_) return false;
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (!t->Owner().activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    if (isTemplate_ || destroying_) {
        activeSelf_ = active;
        return;
    }
    // Even when no hook runs (a tree being built, an inactive parent), the walks' answers change.
    World::WalksChanged();
    // Under an inactive parent only the flag changes; when that parent is activated,
    // World::Activate descends into children whose flag is set.
    const bool parentActive =
        !transform_.Parent() || transform_.Parent()->Owner().ActiveInHierarchy();
    activeSelf_ = active;
    if (!parentActive) return;
    World& world = World::Current();
    // While a tree is being built the flag is enough: whoever builds it activates it afterwards.
    if (world.Constructing()) return;
    if (active)
        world.Activate(*this);
    else
        world.Deactivate(*this);
}

void SceneObject::SetSurviveSceneLoads() {
    if (isTemplate_) return;
    // Called on a child, this keeps the whole tree from its root down, siblings included.
    Transform* root = transform_.Root();
    World::Current().Scenes().MarkSurvivor(root->Owner());
}

Component* SceneObject::AddComponent(const std::string& className) {
    const TypeInfo* info = TypeCatalog::Instance().Find(className);
    if (!info || !info->isComponent || !info->create) {
        Log::Error(fmt::format("Cannot add component \"{}\" to \"{}\": unknown component class",
                               className, Name()));
        return nullptr;
    }
    std::unique_ptr<Object> made = info->create();
    // The downcast relies on the isComponent check above.
    return AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before ComponentAdded, which reads the owner to decide whether hooks may run.
    c->owner_ = this;
    // A component made through the catalogue (scenes, templates, clones) takes its class's hooks.
    if (c->hooks_ == HookBits::All)
        if (const TypeInfo* info = TypeCatalog::Instance().Find(std::type_index(typeid(*c))))
            c->hooks_ = info->componentHooks;
    components_.push_back(std::move(component));
    if (!isTemplate_) {
        // On an active object outside construction, OnCreate and OnEnable run inside this call,
        // with the component already in the list.
        if (World* w = World::CurrentOrNull()) w->ComponentAdded(*c);
    }
    return c;
}

}  // namespace Engine
