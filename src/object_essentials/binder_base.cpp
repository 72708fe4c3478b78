/*
 * Keeps subscriptions in one ordered list of shared entries, filed under an owner or a text id.
 * Binding looks for a duplicate key before appending, so a refused bind leaves the list unchanged.
 * Removals all go through RemoveIf, because a typed binder's raise walks a snapshot that shares
 * these entries.
 */
#include "object_essentials/binder_base.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace Vantrel::ObjectEssentials {

template <class Pred>
void BinderBase::RemoveIf(Pred pred) {
    std::erase_if(binds_, [&](const std::shared_ptr<Entry>& e) {
        if (!pred(*e)) return false;
        // A running raise may still hold this entry in its snapshot after the erase; the cleared
        // flag makes it skip the callback.
        e->live = false;
        return true;
    });
}

void BinderBase::BindUntyped(std::any raised, const Engine::Object* binding) {
    if (HasBinding(binding))
        throw Engine::InvalidOperationError("The binder already has a subscription of this owner");
    auto e = std::make_shared<Entry>();
    e->settings.binding = const_cast<Engine::Object*>(binding);
    e->settings.raised = std::move(raised);
    // Remembered separately because the reference reads null once the owner is destroyed, which
    // would look like a subscription made without an owner.
    e->owned = binding != nullptr;
    binds_.push_back(std::move(e));
}

void BinderBase::BindUntyped(std::any raised, std::string id) {
    if (HasBinding(id))
        throw Engine::InvalidOperationError("The binder already has a subscription with the id \"" +
                                            id + "\"");
    auto e = std::make_shared<Entry>();
    e->settings.raised = std::move(raised);
    e->settings.id = std::move(id);
    binds_.push_back(std::move(e));
}

void BinderBase::UnBind(const Engine::Object* binding) {
    RemoveIf([&](const Entry& e) { return e.settings.binding.Get() == binding; });
}

void BinderBase::UnBind(const std::string& id) {
    RemoveIf([&](const Entry& e) { return e.settings.id == id; });
}

bool BinderBase::HasBinding(const Engine::Object* binding) const {
    return std::any_of(binds_.begin(), binds_.end(),
                       [&](const auto& e) { return e->settings.binding.Get() == binding; });
}

bool BinderBase::HasBinding(const std::string& id) const {
    return std::any_of(binds_.begin(), binds_.end(),
                       [&](const auto& e) { return e->settings.id == id; });
}

void BinderBase::Clear() {
    RemoveIf([](const Entry&) { return true; });
}

void BinderBase::ClearEmpty() {
    // Also drops subscriptions bound with nullptr, even though their callbacks could still be
    // delivered.
    RemoveIf([](const Entry& e) { return !e.settings.binding.Alive() && e.settings.id.empty(); });
}

std::vector<BindSettings> BinderBase::Binds() const {
    std::vector<BindSettings> out;
    out.reserve(binds_.size());
    for (const auto& e : binds_) out.push_back(e->settings);
    return out;
}

}  // namespace Vantrel::ObjectEssentials
