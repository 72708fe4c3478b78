// Subscriber lists keyed by an owner object or a text id, so that a subscriber can take back every
// subscription it made without keeping tokens. The typed binders (binder.h) build on this list.
#pragma once

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace Vantrel::ObjectEssentials {

// One subscription: its owner or its id (one of them is empty) and the callback, stored untyped.
struct BindSettings {
    Engine::Ref<Engine::Object> binding;
    std::any raised;
    std::string id;
};

class BinderBase {
  public:
    virtual ~BinderBase() = default;

    // Removes every subscription owned by `binding` (compared by identity).
    void UnBind(const Engine::Object* binding);
    // Removes every subscription made under `id` (compared by text).
    void UnBind(const std::string& id);
    void UnBind(const char* id) { UnBind(std::string(id)); }
    void UnBind(std::nullptr_t) { UnBind(static_cast<const Engine::Object*>(nullptr)); }
    // Whether a subscription with this owner exists.
    bool HasBinding(const Engine::Object* binding) const;
    // Whether a subscription with this id exists.
    bool HasBinding(const std::string& id) const;
    bool HasBinding(const char* id) const { return HasBinding(std::string(id)); }
    bool HasBinding(std::nullptr_t) const {
        return HasBinding(static_cast<const Engine::Object*>(nullptr));
    }
    // Removes every subscription.
    void Clear();
    // Removes the subscriptions that have neither an owner nor an id (an owner that was destroyed
    // reads as none).
    void ClearEmpty();
    // The subscriptions in subscription order.
    std::vector<BindSettings> Binds() const;
    std::size_t Count() const { return binds_.size(); }

  protected:
    struct Entry {
        BindSettings settings;
        // Made with an owner: once that owner is destroyed the callback is never called again,
        // since it almost always reaches into the destroyed owner.
        bool owned = false;
        bool live = true;
    };

    // Appends a subscription; InvalidOperationError when `binding` owns one already.
    void BindUntyped(std::any raised, const Engine::Object* binding);
    // Appends a subscription; InvalidOperationError when `id` names one already.
    void BindUntyped(std::any raised, std::string id);
    // The subscriptions present when a raise starts; entries removed meanwhile read as not live.
    std::vector<std::shared_ptr<Entry>> Snapshot() const { return binds_; }
    static bool Deliverable(const Entry& e) {
        return e.live && e.settings.raised.has_value() && (!e.owned || e.settings.binding.Alive());
    }

  private:
    template <class Pred>
    void RemoveIf(Pred pred);
    std::vector<std::shared_ptr<Entry>> binds_;
};

}  // namespace Vantrel::ObjectEssentials
