// Components: the game's logic attached to scene objects. The engine calls the hooks in the order
// of the frame; an override calls the base hook first. A component hosts Routines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/routine/scheduler.h"
#include "engine/routine/waits.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// One bit per hook, for the hooks a component's class overrides (ComponentHooks below): the world
// calls only those, so the frame costs what the components do, not how many there are.
struct HookBits {
    enum : std::uint8_t {
        Create = 1 << 0,
        Enable = 1 << 1,
        Start = 1 << 2,
        FixedUpdate = 1 << 3,
        Update = 1 << 4,
        LateUpdate = 1 << 5,
        Disable = 1 << 6,
        Destroy = 1 << 7,
        All = 0xff,
    };
};

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& Owner() const { return *owner_; }
    Transform& transform() const;

    // The editor-set fields of this component (read, written and cloned through this list).
    virtual void Fields(FieldVisitor&) {}

    bool Enabled() const { return enabled_; }
    // Enabling or disabling runs OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Sets the flag without running hooks (loaders and cloning, before the object is live).
    void SetEnabledQuiet(bool enabled) { enabled_ = enabled; }
    // Enabled, created, and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts `routine` on this component: its first step runs inside this call. Starting on a
    // component whose object is inactive logs an error and runs nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    RoutineHostKey HostKey() const {
        return (static_cast<RoutineHostKey>(Id().generation) << 32) | Id().index;
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // The hooks this component's class overrides (HookBits); every hook for a class that is
    // neither registered in the type catalogue nor added as AddComponent<T>.
    std::uint8_t OverriddenHooks() const { return hooks_; }

  protected:
    // Once, when the component is first on an object active in the hierarchy: at once when added
    // to one, after the whole tree is built when a scene, template or clone is made.
    virtual void OnCreate() {}
    // Each time it becomes enabled on an active object (after OnCreate the first time).
    virtual void OnEnable() {}
    // Once, at the start of the first frame after it was first enabled, before that frame's
    // fixed steps and updates (none of them runs on a component that has not started).
    virtual void OnStart() {}
    // Every frame while enabled on an active object, in hierarchy order, before the Routines.
    virtual void OnUpdate() {}
    // Every frame after the Routines' steps, before the deferred destroys and the render.
    virtual void OnLateUpdate() {}
    // Once per fixed step of game time (none to five a frame), before the frame's updates.
    virtual void OnFixedUpdate() {}
    // When disabled, when its object leaves the active hierarchy, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when it is destroyed (at the frame's destroy flush for Destroy, at once for
    // DestroyImmediate and a scene change), only if OnCreate ran.
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class World;
    friend class SceneLoader;
    template <class T>
    friend struct ComponentHooks;
    SceneObject* owner_ = nullptr;
    std::uint8_t hooks_ = HookBits::All;
    bool enabled_ = true;
    bool created_ = false;      // OnCreate has run
    bool enabledLive_ = false;  // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
};

// The hooks class T overrides, itself or through a base between it and Component: a hook counts as
// left alone only when `&T::Hook` names Component's own. An override this friend of Component
// cannot name (a private one) or an ambiguous name counts as overridden, so the answer errs
// towards calling the hook.
template <class T>
struct ComponentHooks {
  private:
    using Hook = void (Component::*)();
    static constexpr std::uint8_t Overridden() {
        std::uint8_t bits = HookBits::All;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnCreate), Hook>; })
            bits &= ~HookBits::Create;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnEnable), Hook>; })
            bits &= ~HookBits::Enable;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnStart), Hook>; })
            bits &= ~HookBits::Start;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnFixedUpdate), Hook>; })
            bits &= ~HookBits::FixedUpdate;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnUpdate), Hook>; })
            bits &= ~HookBits::Update;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Hook>; })
            bits &= ~HookBits::LateUpdate;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnDisable), Hook>; })
            bits &= ~HookBits::Disable;
        if constexpr (requires { requires std::is_same_v<decltype(&T::OnDestroy), Hook>; })
            bits &= ~HookBits::Destroy;
        return bits;
    }

  public:
    static constexpr std::uint8_t value = Overridden();
};

// `c` as a T, or nullptr when it is not one. The answer for each class of component is kept: a
// failed dynamic_cast compares class names all the way up the hierarchy, and the frame asks the
// same few questions of the same few classes many times. Scene objects belong to the frame's
// thread, and so does this table.
template <class T>
T* ComponentAs(Component* c) {
    struct Answer {
        const std::type_info* type = nullptr;
        bool isT = false;
    };
    static std::array<Answer, 64> answers;  // by class, direct-mapped: a clash only costs a cast
    const std::type_info* type = &typeid(*c);
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    Answer& a = answers[((bits >> 4) ^ (bits >> 10)) % answers.size()];
    if (a.type != type) {
        T* cast = dynamic_cast<T*>(c);
        a = {type, cast != nullptr};
        return cast;
    }
    if (!a.isT) return nullptr;
    if constexpr (requires { static_cast<T*>(std::declval<Component*>()); })
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface, or a virtual base
}

// The component lookups of both classes, defined here where both are complete. Every component
// type's header includes this one, so any lookup of a concrete type finds them.
template <class T>
T* SceneObject::AddComponent() {
    auto* made = new T();
    static_cast<Component*>(made)->hooks_ = ComponentHooks<T>::value;
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(made)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

template <class T, class Test>
bool SceneObject::AnyComponent(Test&& test) const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && !c->destroying_ && test(t)) return true;
    return false;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
        if (T* c = t->Owner().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.Children())
        if (T* c = child->Owner().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_.Children())
        for (T* c : child->Owner().GetComponentsInChildren<T>(includeInactive)) out.push_back(c);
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
