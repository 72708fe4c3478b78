// Scene objects: a name, an active flag, a transform and an ordered list of components. The world
// owns every scene object; hold them through Ref<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {

class Component;
class Scene;

class SceneObject final : public Object {
public:
    // Use World::CreateObject (or SceneObject::Create); the constructor is for the world.
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    // A new empty active object in the active scene, under `parent` when given.
    static SceneObject* Create(std::string name = "SceneObject", Transform* parent = nullptr);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Activation runs OnCreate (first time) and OnEnable on the subtree's components; deactivation
    // runs OnDisable and stops their Routines.
    void SetActive(bool active);

    // The scene this object belongs to (nullptr for templates).
    Scene* GetScene() const { return scene_; }
    bool IsTemplate() const { return isTemplate_; }
    bool SurvivesSceneLoads() const { return surviveSceneLoads_; }
    // Keeps this root object (and its children) across scene loads.
    void SetSurviveSceneLoads();

    std::string tag;

    template <class T>
    T* AddComponent();
    // Adds a component of a registered class by name; nullptr when unknown.
    Component* AddComponent(const std::string& className);
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class SceneLoader;
    friend class Component;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool surviveSceneLoads_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
};

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* c = t->Object().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.Children())
        if (T* c = child->Object().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.Children())
        for (T* c : child->Object().GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return owner_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Engine
