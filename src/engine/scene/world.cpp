#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/live_objects.h"
#include "engine/core/log.h"
#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/component.h"
#include "engine/scene/field_copy.h"
#include "engine/scene/scene_object.h"

namespace Engine {

World::World(Platform* platform) : platform_(platform) {
    current_ = this;
    Time::Reset();
    // Full motion until the game's settings say otherwise (a world after a world, in tests).
    Motion::Reset();
    routines_.onError = [](RoutineHostKey host, const std::exception& e) {
        // The host key packs an object id: the low 32 bits are its first field, the high 32 bits
        // its second. A key of 0x0000000200000005 gives 5 and 2. The component may be gone by now,
        // in which case the message falls back to placeholders.
        ObjectId id{static_cast<std::uint32_t>(host & 0xffffffffu),
                    static_cast<std::uint32_t>(host >> 32)};
        auto* c = dynamic_cast<Component*>(ObjectRegistry::Resolve(id));
        Log::Error(fmt::format("Exception in a Routine of {} on \"{}\": {}",
                               c ? c->ClassName() : std::string("a destroyed component"),
                               c ? c->Owner().Name() : std::string("?"), e.what()));
    };
}

World::~World() {
    // Every object goes through its destruction hooks, survivors included.
    std::vector<Transform*> roots;
    for (const Scene* s : scenes_.AllScenes())
        roots.insert(roots.end(), s->Roots().begin(), s->Roots().end());
    // Destroying one root may take others with it, so the raw pointers are turned into Refs before
    // the first hook runs.
    std::vector<Ref<SceneObject>> refs;
    for (Transform* t : roots) refs.emplace_back(&t->Owner());
    for (auto& r : refs)
        if (r) DestroyTree(*r);
    // Drops whatever the hooks created during the loop above.
    objects_.clear();
    // Cleared last, so the hooks above could still reach the world. A newer world may have taken
    // the place already, and then it stays.
    if (current_ == this) current_ = nullptr;
}

World& World::Current() {
    if (!current_) throw InvalidOperationError("No world is running");
    return *current_;
}

World* World::CurrentOrNull() {
    return current_;
}

Scene& World::TemplateScene() {
    // Never freed: templates held by the resource cache are destroyed at exit after it would be.
    static auto* scene = new Scene("Templates", -1);
    return *scene;
}

// Decides which list holds a parentless object. Objects without a scene share the template list,
// so scene_ is not followed when null.
std::vector<Transform*>& World::MutableRoots(const SceneObject& owner) {
    if (owner.isTemplate_ || !owner.scene_) return TemplateScene().roots_;
    return owner.scene_->roots_;
}

void World::Reparent(Transform& child, Transform* parent) {
    StructureChanged();
    SceneObject& o = child.Owner();
    auto& from = child.parent_ ? child.parent_->children_ : MutableRoots(o);
    from.erase(std::remove(from.begin(), from.end(), &child), from.end());
    // Has to be read before parent_ changes, because the answer comes from walking up the parent
    // chain.
    const bool wasActive = o.ActiveInHierarchy();
    child.parent_ = parent;
    child.worldValid_ = true;  // forces the walk: the old parent's state says nothing now
    child.Moved();
    if (parent) {
        parent->children_.push_back(&child);
        // A child takes the scene of its new parent.
        if (!o.isTemplate_) {
            // The scene pointer is stored per object, so the whole subtree follows. Moving a plain
            // object under a survivor therefore keeps it through scene loads, as its root is no
            // longer in a loaded scene's list.
            Scene* scene = parent->Owner().scene_;
            std::vector<Transform*> stack{&child};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->Owner().scene_ = scene;
                for (Transform* c : t->children_) stack.push_back(c);
            }
        }
    } else {
        MutableRoots(o).push_back(&child);
    }
    if (o.isTemplate_) return;
    World* w = CurrentOrNull();
    if (!w || w->Constructing()) return;
    // Hooks run on a change of the effective state alone. Moving between two active parents runs
    // none.
    const bool nowActive = o.ActiveInHierarchy();
    if (nowActive && !wasActive) w->Activate(o);
    if (!nowActive && wasActive) w->Deactivate(o);
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
    StructureChanged();
    auto owned = std::make_unique<SceneObject>(std::move(name));
    SceneObject* o = owned.get();
    ++objectsCreated_;
    o->scene_ = parent ? parent->Owner().scene_ : &scenes_.DefaultScene();
    objects_.emplace(o, std::move(owned));
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
    } else {
        o->scene_->roots_.push_back(&o->transform_);
    }
    return o;
}

void World::CallHook(Component& c, void (Component::*hook)(), std::uint8_t bit,
                     const char* hookName) {
    if (!(c.hooks_ & bit)) return;  // the class left it as the base's empty hook
    const Ref<Component> self(&c);
    try {
        (c.*hook)();
    } catch (const std::exception& e) {
        // The hook may have destroyed its own component (or its owner) before it threw.
        Component* live = self.Get();
        Log::Error(
            fmt::format("Exception in {}.{} on \"{}\": {}",
                        live ? live->ClassName() : std::string("a destroyed component"), hookName,
                        live && live->owner_ ? live->owner_->Name() : std::string("?"), e.what()));
    }
}

void World::ComponentAdded(Component& c) {
    StructureChanged();
    if (Constructing() || !c.owner_->ActiveInHierarchy()) return;
    Ref<Component> ref(&c);
    c.created_ = true;
    CallHook(c, &Component::OnCreate, HookBits::Create, "OnCreate");
    if (ref && c.enabled_ && !c.enabledLive_ && c.owner_->ActiveInHierarchy()) {
        c.enabledLive_ = true;
        CallHook(c, &Component::OnEnable, HookBits::Enable, "OnEnable");
    }
}

void World::Activate(SceneObject& root) {
    StructureChanged();
    if (!root.ActiveInHierarchy() || root.destroying_) return;
    Ref<SceneObject> self(&root);
    std::vector<Ref<Component>> comps;
    for (auto& c : root.components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || c->destroying_ || !self || !root.ActiveInHierarchy()) continue;
        if (!c->created_) {
            c->created_ = true;
            CallHook(*c, &Component::OnCreate, HookBits::Create, "OnCreate");
        }
        if (ref && c->enabled_ && !c->enabledLive_ && self && root.ActiveInHierarchy()) {
            c->enabledLive_ = true;
            CallHook(*c, &Component::OnEnable, HookBits::Enable, "OnEnable");
        }
    }
    if (!self) return;
    std::vector<Ref<SceneObject>> children;
    for (Transform* t : root.transform_.children_) children.emplace_back(&t->Owner());
    for (auto& ch : children)
        if (ch && ch->activeSelf_) Activate(*ch);
}

void World::Deactivate(SceneObject& root) {
    StructureChanged();
    Ref<SceneObject> self(&root);
    std::vector<Ref<Component>> comps;
    for (auto& c : root.components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        routines_.StopHost(c->HostKey());
        if (c->enabledLive_) {
            c->enabledLive_ = false;
            CallHook(*c, &Component::OnDisable, HookBits::Disable, "OnDisable");
        }
    }
    if (!self) return;
    std::vector<Ref<SceneObject>> children;
    for (Transform* t : root.transform_.children_) children.emplace_back(&t->Owner());
    for (auto& ch : children)
        if (ch && ch->activeSelf_) Deactivate(*ch);
}

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->isTemplate_) {
            Log::Error(fmt::format("Templates cannot be destroyed (\"{}\")", o->Name()));
            return;
        }
        // Marks an object whose destroy has no delay; the object itself lives on until the queue
        // is flushed.
        if (delaySeconds <= 0) o->pendingDestroy_ = true;
    } else if (!dynamic_cast<Component*>(object)) {
        Log::Error("Destroy: only scene objects and components can be destroyed");
        return;
    }
    // Queued by id, not by pointer, so an object that goes earlier simply fails to resolve. At
    // game time 10 a delay of 2 is due at 12; a negative delay counts as 0.
    destroyQueue_.push_back({object->Id(), Time::time + std::max(0.0f, delaySeconds)});
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->isTemplate_) {
            Log::Error(fmt::format("Templates cannot be destroyed (\"{}\")", o->Name()));
            return;
        }
        DestroyTree(*o);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->owner_->isTemplate_) return;
        // Taken before any hook runs: OnDisable or OnDestroy may destroy the owner, and with it
        // this component.
        const Ref<Component> self(c);
        const Ref<SceneObject> owner(c->owner_);
        DestroyComponentNow(*c);
        if (!self || !owner) return;
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Taken out of the list first and freed at the end of this block, so the destructor
            // never runs while the list is being edited.
            std::unique_ptr<Component> dying = std::move(*it);
            list.erase(it);
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    StructureChanged();
    if (c.destroying_) return;
    Ref<Component> ref(&c);
    routines_.StopHost(c.HostKey());
    if (c.enabledLive_) {
        c.enabledLive_ = false;
        CallHook(c, &Component::OnDisable, HookBits::Disable, "OnDisable");
    }
    if (!ref) return;
    c.destroying_ = true;
    StructureChanged();  // what OnDisable's hooks looked up still counted this component
    routines_.StopHost(c.HostKey());
    if (c.created_) CallHook(c, &Component::OnDestroy, HookBits::Destroy, "OnDestroy");
}

// Works bottom-up: children first, then the object's own components, then unlinking and freeing. A
// parent's OnDestroy therefore runs when the children it had at the start are already gone.
void World::DestroyTree(SceneObject& o) {
    StructureChanged();
    if (o.destroying_) return;
    // Set before any hook, so a hook that destroys the same object again returns at once.
    o.destroying_ = true;
    Ref<SceneObject> self(&o);
    std::vector<Ref<SceneObject>> children;
    for (Transform* t : o.transform_.children_) children.emplace_back(&t->Owner());
    for (auto& ch : children)
        if (ch) DestroyTree(*ch);
    std::vector<Ref<Component>> comps;
    for (auto& c : o.components_) comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) DestroyComponentNow(*c);
    if (!self) return;
    // Looked up after the hooks, which may have moved the object to another parent.
    auto& from = o.transform_.parent_ ? o.transform_.parent_->children_ : MutableRoots(o);
    from.erase(std::remove(from.begin(), from.end(), &o.transform_), from.end());
    // Children left behind by a hook (added during destruction) go with their parent.
    while (!o.transform_.children_.empty()) {
        SceneObject& late = o.transform_.children_.back()->Owner();
        late.transform_.parent_ = nullptr;
        o.transform_.children_.pop_back();
        // The late child is first made a root of its own. Its flag is cleared because DestroyTree
        // returns at once when it is set, which would leave the child alive and listed.
        late.destroying_ = false;
        MutableRoots(late).push_back(&late.transform_);
        DestroyTree(late);
    }
    auto it = objects_.find(&o);
    if (it != objects_.end()) {
        // Moved out of the map before anything is freed, so destructors find the map in order. The
        // components are cleared while the object and its transform still exist.
        std::unique_ptr<SceneObject> dying = std::move(it->second);
        objects_.erase(it);
        dying->components_.clear();
    }
}

void World::FlushDestroys() {
    // Repeated: a destruction hook may ask for more destroys, which are due now too.
    constexpr int kPasses = 8;
    std::vector<Pending> due;  // the queue waits for a later time in most frames: nothing is made
    for (int pass = 0; pass < kPasses && !destroyQueue_.empty(); ++pass) {
        due.clear();
        auto later = destroyQueue_.begin();
        for (const Pending& p : destroyQueue_) {
            if (p.dueTime <= Time::time)
                due.push_back(p);
            else
                *later++ = p;
        }
        if (due.empty()) return;
        destroyQueue_.erase(later, destroyQueue_.end());
        for (const Pending& p : due) DestroyImmediate(ObjectRegistry::Resolve(p.id));
    }
}

std::vector<std::string> World::InvariantProblems() const {
    std::vector<std::string> problems;
    // Pointers in the lists are tested against the live set before anything reads through them.
    std::unordered_map<const Transform*, const SceneObject*> live;
    live.reserve(objects_.size());
    for (const auto& [ptr, owned] : objects_) live.emplace(&owned->transform_, owned.get());
    const std::vector<const Scene*> scenes = scenes_.AllScenes();

    auto checkList = [&](const std::vector<Transform*>& list, const Transform* parent,
                         const std::string& where) {
        for (const Transform* t : list) {
            auto it = live.find(t);
            if (it == live.end()) {
                problems.push_back(fmt::format("{} holds an object that is not alive", where));
                continue;
            }
            const SceneObject& o = *it->second;
            if (o.transform_.parent_ != parent)
                problems.push_back(fmt::format("\"{}\" is listed in {} but its parent link differs",
                                               o.Name(), where));
            if (o.destroying_)
                problems.push_back(fmt::format("\"{}\" is still listed in {} after its destruction",
                                               o.Name(), where));
        }
    };
    for (const Scene* sc : scenes)
        checkList(sc->roots_, nullptr, fmt::format("the roots of scene \"{}\"", sc->Name()));
    for (const auto& [ptr, owned] : objects_) {
        const SceneObject& o = *owned;
        checkList(o.transform_.children_, &o.transform_,
                  fmt::format("the children of \"{}\"", o.Name()));
        if (o.transform_.parent_ && !live.contains(o.transform_.parent_))
            problems.push_back(fmt::format("the parent of \"{}\" is not alive", o.Name()));
        if (std::find(scenes.begin(), scenes.end(), o.scene_) == scenes.end())
            problems.push_back(
                fmt::format("\"{}\" belongs to a scene that is not loaded", o.Name()));
    }
    if (running_ && cacheVersion_ == structureVersion_) {
        const auto holdsDestroyed = [](const std::vector<Ref<Component>>& list) {
            return std::any_of(list.begin(), list.end(),
                               [](const Ref<Component>& c) { return !c; });
        };
        if (holdsDestroyed(running_->unstarted) || holdsDestroyed(running_->fixedUpdate) ||
            holdsDestroyed(running_->update) || holdsDestroyed(running_->lateUpdate))
            problems.push_back(
                "the list of running components holds a destroyed one while it counts as current");
    }
    for (const Pending& p : destroyQueue_)
        if (p.dueTime <= Time::time && ObjectRegistry::Resolve(p.id))
            problems.push_back("a destroy that is due is still waiting after the frame's flush");
    return problems;
}

void World::CheckInvariantsAtEndOfFrame() {
    // Skips frames in which nothing changed, which also keeps one lasting problem from being
    // logged again each frame. A waiting destroy forces the check, since it becomes due through
    // time alone.
    if (invariantsCheckedVersion_ == structureVersion_ && destroyQueue_.empty()) return;
    invariantsCheckedVersion_ = structureVersion_;
    for (const std::string& p : InvariantProblems()) Log::Error("World check: " + p);
}

void World::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
    Walk(fn, includeInactive);
}

// Returns the first match in hierarchy order among active objects, or null. The walk cannot be cut
// short, so later matches are ignored.
SceneObject* World::Find(const std::string& name) const {
    SceneObject* found = nullptr;
    ForEachObject(
        [&](SceneObject& o) {
            if (!found && o.Name() == name) found = &o;
        },
        false);
    return found;
}

std::shared_ptr<const World::Running> World::RunningComponents() {
    if (running_ && cacheVersion_ == structureVersion_) return running_;
    // The lists are refilled in place unless a walk still reads them (a hook changed the
    // structure in the middle of one): a turn changes the structure in most frames.
    std::shared_ptr<Running> out;
    if (running_ && running_.use_count() == 1) {
        out = std::const_pointer_cast<Running>(running_);
        running_.reset();
        out->unstarted.clear();
        out->fixedUpdate.clear();
        out->update.clear();
        out->lateUpdate.clear();
    } else {
        out = std::make_shared<Running>();
        if (running_) {
            out->fixedUpdate.reserve(running_->fixedUpdate.size() + 4);
            out->update.reserve(running_->update.size() + 4);
            out->lateUpdate.reserve(running_->lateUpdate.size() + 4);
        }
    }
    Walk(
        [&](SceneObject& o) {
            for (auto& c : o.components_) {
                if (!c->enabled_ || !c->created_ || c->destroying_) continue;
                if (!c->started_) out->unstarted.emplace_back(c.get());
                if (c->hooks_ & HookBits::FixedUpdate) out->fixedUpdate.emplace_back(c.get());
                if (c->hooks_ & HookBits::Update) out->update.emplace_back(c.get());
                if (c->hooks_ & HookBits::LateUpdate) out->lateUpdate.emplace_back(c.get());
            }
        },
        false);
    running_ = std::move(out);
    cacheVersion_ = structureVersion_;
    return running_;
}

void World::RunStarts() {
    // Only a change of structure can bring a component that has not started yet.
    if (startsCheckedVersion_ == structureVersion_) return;
    startsCheckedVersion_ = structureVersion_;
    auto running = RunningComponents();
    for (auto& ref : running->unstarted) {
        Component* c = ref.Get();
        if (c && !c->started_ && c->enabledLive_ && !c->destroying_) {
            c->started_ = true;
            CallHook(*c, &Component::OnStart, HookBits::Start, "OnStart");
        }
    }
}

void World::RunPhase(RunList list, void (Component::*hook)(), std::uint8_t bit, const char* name) {
    auto running = RunningComponents();
    // enabledLive_ is true exactly while the component is enabled on an active object.
    for (auto& ref : (*running).*list) {
        Component* c = ref.Get();
        if (c && c->started_ && c->enabledLive_ && !c->destroying_) CallHook(*c, hook, bit, name);
    }
}

void World::RunFixedSteps(float dt) {
    fixedAccumulator_ += dt;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime && steps < 5) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        RunPhase(&Running::fixedUpdate, &Component::OnFixedUpdate, HookBits::FixedUpdate,
                 "OnFixedUpdate");
    }
    if (steps == 5) fixedAccumulator_ = 0;  // a stall: drop the backlog rather than spiral
}

// Frees a subtree without running hooks, for teardown that has to come to an end. Each nested call
// removes itself from its parent's child list, and that is what ends the loop over the children.
void World::DiscardTree(SceneObject& o) {
    StructureChanged();
    o.destroying_ = true;
    while (!o.transform_.children_.empty()) DiscardTree(o.transform_.children_.back()->Owner());
    for (auto& c : o.components_) {
        routines_.StopHost(c->HostKey());
        c->enabledLive_ = false;
        c->destroying_ = true;
    }
    auto& from = o.transform_.parent_ ? o.transform_.parent_->children_ : MutableRoots(o);
    from.erase(std::remove(from.begin(), from.end(), &o.transform_), from.end());
    auto it = objects_.find(&o);
    if (it == objects_.end()) return;
    std::unique_ptr<SceneObject> dying = std::move(it->second);
    objects_.erase(it);
    dying->components_.clear();
}

Object* World::Instantiate(Object* original, std::optional<Vector3> position,
                           std::optional<Quaternion> rotation, Transform* parent) {
    if (!original) {
        Log::Error("Instantiate: the original is none");
        return nullptr;
    }
    SceneObject* source = dynamic_cast<SceneObject*>(original);
    auto* sourceComponent = dynamic_cast<Component*>(original);
    // Cloning a component clones its owner with the whole subtree; the matching component of the
    // copy is returned.
    if (sourceComponent) source = sourceComponent->owner_;
    if (!source) {
        Log::Error("Instantiate: only scene objects, templates and components can be cloned");
        return nullptr;
    }
    // Holds the hooks back until copying and placing are done, so OnCreate already sees the final
    // position and rotation.
    BeginConstruction();
    FieldCopy::Map map;
    SceneObject* clone = nullptr;
    try {
        clone = FieldCopy::CloneTree(*source, parent, *this, map);
    } catch (...) {
        EndConstruction();
        throw;
    }
    // Applied after the clone has its parent, because both values are world values and are
    // converted through that parent.
    if (position) clone->transform_.SetPosition(*position);
    if (rotation) clone->transform_.SetRotation(*rotation);
    EndConstruction();
    // Taken before the clone's hooks run: they may destroy what was just cloned.
    Ref<SceneObject> ref(clone);
    Ref<Object> clonedComponent;
    // The map leads from each original to its copy, which is how the requested component is found
    // again.
    if (sourceComponent)
        if (auto it = map.find(sourceComponent); it != map.end()) clonedComponent = it->second;
    if (clone->ActiveInHierarchy()) Activate(*clone);
    if (sourceComponent) return ref ? clonedComponent.Get() : nullptr;
    return ref.Get();
}

double World::IdleSeconds() const {
    if (scenes_.LoadIsPending() || DrawChanges::Stamp() != frameStartStamp_) return 0;
    if (Input::GetPointer() || Input::GetPointerDown() || Input::GetPointerUp()) return 0;
    const bool focused = !platform_ || platform_->HasFocus();
    const double scale = focused ? Time::timeScale : 0.0;
    double idle = routines_.IdleSeconds(scale);
    for (const Pending& p : destroyQueue_)
        if (scale > 0) idle = std::min(idle, (p.dueTime - Time::time) / scale);
    for (const double at : wakeAt_) idle = std::min(idle, at - Time::unscaledTime);
    return std::max(0.0, idle);
}

void World::WakeAt(double unscaledTime) {
    if (unscaledTime <= Time::unscaledTime ||
        std::find(wakeAt_.begin(), wakeAt_.end(), unscaledTime) != wakeAt_.end())
        return;
    wakeAt_.push_back(unscaledTime);
}

void World::Frame() {
    frameStartStamp_ = DrawChanges::Stamp();
    const std::uint64_t frameStartSteps = routines_.StepsRun();
    // (1) events
    Input::BeginFrame();
    if (platform_) platform_->PollEvents(*this);
    // A game in the background takes no touches: what arrived while it had no focus, or in the
    // frame it lost it, is dropped, and a finger held then is forgotten without a release.
    if (platform_ && !platform_->HasFocus()) Input::Cancel();
    // (2) time; a phone in the background keeps no game time
    double real = platform_ ? platform_->FrameDelta() : 1.0 / 60.0;
    float dt = static_cast<float>(std::min<double>(real, Time::maximumDeltaTime));
    // A wait the last frame allowed is time that passed as planned, not a stall: the clocks
    // take all of it, so the timer that ended the wait is due now.
    const double advance = std::min(real, std::max<double>(dt, grantedIdle_ + dt));
    const bool focused = !platform_ || platform_->HasFocus();
    if (focused != focused_) {
        focused_ = focused;
        focusChanged.Invoke(focused);
        // A phone may end an app in the background without another word: what its handlers saved
        // is on disk before the frame goes on.
        if (!focused) Prefs::Flush();
    }
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = focused ? dt * Time::timeScale : 0.0f;
    Time::unscaledTime += advance;
    Time::time += focused ? advance * Time::timeScale : 0.0;
    std::erase_if(wakeAt_, [](double at) { return at <= Time::unscaledTime; });
    ++Time::frameCount;
    routines_.SetTime(Time::time, Time::unscaledTime);
    // (3) a scene load asked for in the previous frame
    scenes_.LoadPending();
    // (4) starts, (5) fixed steps, (6) updates, (7) Routines, (8) late updates
    RunStarts();
    RunFixedSteps(Time::deltaTime);
    RunPhase(&Running::update, &Component::OnUpdate, HookBits::Update, "OnUpdate");
    routines_.ResumeFramePhase();
    RunPhase(&Running::lateUpdate, &Component::OnLateUpdate, HookBits::LateUpdate, "OnLateUpdate");
    // (9) deferred destroys, (10) render, (11) end-of-frame Routines, (12) destroys
    FlushDestroys();
    // A running Routine may change anything drawn, through a setter or not.
    if (routines_.StepsRun() != frameStartSteps) DrawChanges::Mark();
    if (platform_) platform_->Render(*this);
    const std::uint64_t endSteps = routines_.StepsRun();
    routines_.ResumeEndOfFramePhase();
    if (routines_.StepsRun() != endSteps) DrawChanges::Mark();
    FlushDestroys();
    if constexpr (kDebugChecks) CheckInvariantsAtEndOfFrame();
    Prefs::FlushIfDirty();
    // The first frame of a scene has run (its starts, its first draw): what its frames need is
    // made ready now (or after the next frame, where the platform asks for it), and from then on
    // no file is read until the next load.
    if (ResourceFiles::Loading() && (!platform_ || platform_->SceneLoaded(*this)))
        ResourceFiles::EndLoad();
    // (13) pacing
    grantedIdle_ = IdleSeconds();
    if (platform_) platform_->Pace(grantedIdle_);
}

}  // namespace Engine
