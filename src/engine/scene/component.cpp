/*
 * Carries a component's enabled flag through to its OnEnable and OnDisable hooks, and passes its
 * Routines to the current world's scheduler. enabled_ holds what was asked for and enabledLive_
 * what the hooks were last told; SetEnabled calls a hook only where the two differ on a created
 * component of an active object. Routines are filed under HostKey(), which is how StopAllRoutines
 * finds them.
 */
#include "engine/scene/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    World::StructureChanged();
    if (!owner_ || owner_->IsTemplate() || destroying_) return;
    World* w = World::CurrentOrNull();
    if (!w || w->Constructing() || !owner_->ActiveInHierarchy() || !created_) return;
    if (enabled && !enabledLive_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) finds it true and
        // goes on to OnDisable.
        enabledLive_ = true;
        w->CallHook(*this, &Component::OnEnable, HookBits::Enable, "OnEnable");
    } else if (!enabled && enabledLive_) {
        enabledLive_ = false;
        w->CallHook(*this, &Component::OnDisable, HookBits::Disable, "OnDisable");
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) {
        Log::Error(
            fmt::format("Routine could not be started on {} of \"{}\": the object is inactive",
                        ClassName(), owner_ ? owner_->Name() : std::string("?")));
        return {};
    }
    return World::Current().Routines().Start(std::move(routine), HostKey());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (World* w = World::CurrentOrNull()) w->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (World* w = World::CurrentOrNull()) w->Routines().StopHost(HostKey());
}

}  // namespace Engine
