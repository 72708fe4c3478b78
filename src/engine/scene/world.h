// The world: owns every live scene object, runs the frame (DESIGN §3 order), the lifecycle hooks,
// destruction, activation and instantiation. Its SceneManager (Scenes()) holds the scenes and
// loads them. One world is current at a time.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/draw_changes.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Engine {

class Component;
class Platform;
template <class T>
T* ComponentAs(Component* c);  // engine/scene/component.h
class SceneObject;
class Transform;

class World {
  public:
    // A new world, made current. `platform` may be null (no events, a fixed 1/60 s frame).
    explicit World(Platform* platform = nullptr);
    // Destroys every object (OnDisable / OnDestroy run) and clears Current when it is this world.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; throws InvalidOperationError when there is none.
    static World& Current();
    static World* CurrentOrNull();

    Platform* GetPlatform() const { return platform_; }
    RoutineScheduler& Routines() { return routines_; }
    // The loaded scenes, the active one and scene loads.
    SceneManager& Scenes() { return scenes_; }

    // One whole frame: events, time, pending scene load, starts, fixed steps, updates, Routines,
    // late updates, destroys, render, end-of-frame Routines, destroys, preferences, pacing.
    void Frame();
    // Set by the platform (window closed) or Application::Quit.
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    // A new empty object in the active scene (or under `parent`). An inactive new object gets
    // OnCreate at its first activation.
    SceneObject* CreateObject(std::string name = "SceneObject", Transform* parent = nullptr);

    // Destroys a scene object or a component after the current update phase (steps 9 and 12).
    void Destroy(Object* object, float delaySeconds = 0);
    // Destroys at once: children first, OnDisable (if enabled) then OnDestroy, Routines stopped.
    void DestroyImmediate(Object* object);

    // Clones a live object or a template (and its subtree); references inside the cloned tree are
    // remapped to the clone, references outside are kept. A component returns the same component
    // of the clone. Hooks of the clone run inside the call when it ends up active.
    Object* Instantiate(Object* original, std::optional<Vector3> position = std::nullopt,
                        std::optional<Quaternion> rotation = std::nullopt,
                        Transform* parent = nullptr);

    // Raised in the event step of the frame in which the app loses the foreground (false: focus
    // lost, minimised, or about to go to the background on a phone) or gets it back (true).
    // Whatever must survive the app being ended in the background is saved here.
    Event<bool> focusChanged;

    // Every live scene object's components that are a T, in hierarchy order (on active objects
    // only unless includeInactive). The answer is kept until the next change of structure.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    // FindObjectsOfType<T>() without the copy, for code that asks every frame. Valid until the
    // next change of structure: a caller that may change it while reading copies it first.
    template <class T>
    const std::vector<T*>& ObjectsOfType() const;
    // The first active object with this name, searching every scene.
    SceneObject* Find(const std::string& name) const;

    std::size_t ObjectCount() const { return objects_.size(); }

    // What is wrong with the world's bookkeeping, one line per problem (none when sound): every
    // object in a root or child list is live and its parent link matches the list, every live
    // object's parent and scene are live, no destroyed object is in a list that is walked, the
    // list of running components holds no destroyed one while it counts as current, and no due
    // destroy is left in the queue after the frame's flush. Debug builds check it at the end of
    // every frame that changed the structure and log each problem as an error.
    std::vector<std::string> InvariantProblems() const;

    // Every live object in hierarchy order (roots of every scene, depth first).
    void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const;
    // Bumped by every change of structure; lets callers cache lookups over the hierarchy.
    std::uint64_t StructureVersion() const { return structureVersion_; }
    // Real seconds the platform may wait for events before the next frame without anything
    // being late: 0 while something animates, input is held or a Routine needs the next frame;
    // else until the next timer (a waiting Routine, a delayed destroy, a WakeAt), and infinity
    // when none is due. The frame after such a wait advances the game clocks by the time waited,
    // so timers stay exact; its deltaTime stays capped, for what integrates it.
    double IdleSeconds() const;
    // A component's timer that is not a Routine (a countdown it shows, a poll): the loop is
    // awake again by `unscaledTime` (Time::unscaledTime's clock), whatever else is due.
    void WakeAt(double unscaledTime);

  private:
    // The scene module's own: the hierarchy's lists, hooks and scenes are changed only through
    // these, by the classes below (and by the tests' probe, which plants faults for the checks).
    friend class Component;
    friend class FieldCopy;
    friend class SceneLoader;
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend struct WorldProbe;

    // Something that changes which components run, or their order, happened.
    static void StructureChanged() {
        DrawChanges::Mark();
        WalksChanged();
    }
    // What a walk of the hierarchy finds changed, though nothing drawn did.
    static void WalksChanged() {
        if (current_) ++current_->structureVersion_;
    }
    // Runs `hook` on `c` when its class overrides it (`bit`, of HookBits), catching and logging an
    // exception that names the component and hook.
    void CallHook(Component& c, void (Component::*hook)(), std::uint8_t bit, const char* hookName);

    static void Reparent(Transform& child, Transform* parent);
    static std::vector<Transform*>& MutableRoots(const SceneObject& owner);
    static const std::vector<Transform*>& Roots(const SceneObject& owner) {
        return MutableRoots(owner);
    }
    // The scene that holds template trees (outside every world).
    static Scene& TemplateScene();
    // Runs OnCreate / OnEnable over an object that became active in the hierarchy.
    void Activate(SceneObject& root);
    // Runs OnDisable and stops Routines over an object that stopped being active in the hierarchy.
    void Deactivate(SceneObject& root);
    // The creation hooks of one new component on a live object.
    void ComponentAdded(Component& c);
    // Whether hooks are held back while a tree is being built.
    bool Constructing() const { return constructing_ > 0; }
    void BeginConstruction() { ++constructing_; }
    void EndConstruction() { --constructing_; }

    // The enabled components of active objects in hierarchy order: those that have not started
    // yet, and for each per-frame hook those whose class overrides it.
    struct Running {
        std::vector<Ref<Component>> unstarted, fixedUpdate, update, lateUpdate;
    };
    using RunList = std::vector<Ref<Component>> Running::*;

    void RunStarts();
    void RunFixedSteps(float dt);
    void RunPhase(RunList list, void (Component::*hook)(), std::uint8_t bit, const char* name);
    void FlushDestroys();
    void CheckInvariantsAtEndOfFrame();
    void DestroyTree(SceneObject& object);
    // Frees a tree without running hooks: the last resort of a scene change's teardown.
    void DiscardTree(SceneObject& object);
    void DestroyComponentNow(Component& c);
    // The running lists, rebuilt only after a change of structure (activation, enabling, adding,
    // destroying, re-parenting, sibling order). A walk holds its own reference: a hook may
    // change the structure, and the next walk gets new lists.
    std::shared_ptr<const Running> RunningComponents();
    // Calls fn(SceneObject&) on every live object in hierarchy order (roots of every scene, depth
    // first), skipping inactive subtrees unless includeInactive; fn changes no structure.
    template <class Fn>
    void Walk(Fn&& fn, bool includeInactive) const;
    template <class Fn>
    static void WalkTree(Transform& t, Fn& fn, bool includeInactive);

    static inline World* current_ = nullptr;
    Platform* platform_;
    RoutineScheduler routines_;
    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> objects_;
    SceneManager scenes_{*this};
    // Whether the platform had the focus in the last frame (focusChanged fires on a change).
    bool focused_ = true;
    struct Pending {
        ObjectId id;
        double dueTime;
    };
    std::vector<Pending> destroyQueue_;
    double fixedAccumulator_ = 0;
    int constructing_ = 0;
    std::uint64_t objectsCreated_ = 0;
    bool quitRequested_ = false;
    std::uint64_t structureVersion_ = 1;
    std::uint64_t cacheVersion_ = 0;
    std::uint64_t startsCheckedVersion_ = 0;
    std::uint64_t invariantsCheckedVersion_ = 0;
    std::shared_ptr<const Running> running_;
    struct TypeListBase {
        virtual ~TypeListBase() = default;
        std::uint64_t version = 0;
    };
    template <class T>
    struct TypeList final : TypeListBase {
        std::vector<T*> items;
    };
    // FindObjectsOfType's answers by type, active objects' then every object's.
    mutable std::unordered_map<std::type_index, std::unique_ptr<TypeListBase>> typeLists_[2];
    template <class T>
    const std::vector<T*>& TypeListOf(bool includeInactive) const;
    std::uint64_t frameStartStamp_ = 0;
    std::vector<double> wakeAt_;  // unscaled times asked for by WakeAt, not yet reached
    double grantedIdle_ = 0;      // what the last frame let the platform wait
};

// Shorthands on the current world.
inline void Destroy(Object* o, float delaySeconds = 0) {
    World::Current().Destroy(o, delaySeconds);
}
inline void DestroyImmediate(Object* o) {
    World::Current().DestroyImmediate(o);
}
template <class T>
T* Instantiate(T* original, std::optional<Vector3> position = std::nullopt,
               std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr) {
    return dynamic_cast<T*>(World::Current().Instantiate(original, position, rotation, parent));
}
template <class T>
T* Instantiate(T* original, Transform* parent) {
    return dynamic_cast<T*>(
        World::Current().Instantiate(original, std::nullopt, std::nullopt, parent));
}
template <class T>
T* Instantiate(const Ref<T>& original, std::optional<Vector3> position = std::nullopt,
               std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr) {
    return Instantiate(original.Get(), position, rotation, parent);
}

}  // namespace Engine

#include "engine/scene/scene_object.h"

namespace Engine {
template <class Fn>
void World::WalkTree(Transform& t, Fn& fn, bool includeInactive) {
    SceneObject& o = t.Owner();
    if (o.destroying_ || (!includeInactive && !o.activeSelf_)) return;
    fn(o);
    for (Transform* c : t.children_) WalkTree(*c, fn, includeInactive);
}
template <class Fn>
void World::Walk(Fn&& fn, bool includeInactive) const {
    for (const auto& s : scenes_.scenes_)
        for (Transform* t : s->roots_) WalkTree(*t, fn, includeInactive);
    for (Transform* t : scenes_.survivors_.roots_) WalkTree(*t, fn, includeInactive);
}
template <class T>
const std::vector<T*>& World::TypeListOf(bool includeInactive) const {
    auto& slot = typeLists_[includeInactive ? 1 : 0][std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypeList<T>>();
    auto& list = static_cast<TypeList<T>&>(*slot);
    if (list.version != structureVersion_) {
        list.items.clear();
        Walk(
            [&](auto& o) {  // generic: Component is complete only where a T is
                for (const auto& c : o.components_)
                    if (auto* t = ComponentAs<T>(c.get()); t && !c->destroying_)
                        list.items.push_back(t);
            },
            includeInactive);
        list.version = structureVersion_;
    }
    return list.items;
}
template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    return TypeListOf<T>(includeInactive);
}
template <class T>
const std::vector<T*>& World::ObjectsOfType() const {
    return TypeListOf<T>(false);
}
template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    const std::vector<T*>& all = TypeListOf<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}
}  // namespace Engine
