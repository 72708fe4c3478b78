// Scene objects: a name, an active flag, a transform and an ordered list of components. The world
// owns every scene object; hold them through Ref<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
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
    // Whether `test` holds for one of its components that are a T (GetComponents<T> without the
    // list, for per-frame code).
    template <class T, class Test>
    bool AnyComponent(Test&& test) const;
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
    friend class SceneManager;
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

}  // namespace Engine
