// Typed binders: a subscriber list whose callbacks take one, two or three arguments
// (Binder<T>, Binder<T, TJ>, Binder<T, TJ, TJj>). Binder<std::any> is the type-erased form.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <utility>

#include "object_essentials/binder_base.h"

namespace Vantrel::ObjectEssentials {

template <class... Args>
requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3) class Binder : public BinderBase {
  public:
    using Callback = std::function<void(Args...)>;

    // Subscribes `raised` under the owner `binding`; InvalidOperationError when it owns one
    // already.
    void Bind(Callback raised, const Engine::Object* binding) {
        BindUntyped(std::any(std::move(raised)), binding);
    }
    // Subscribes `raised` under `id`; InvalidOperationError when the id is taken.
    void Bind(Callback raised, std::string id) {
        BindUntyped(std::any(std::move(raised)), std::move(id));
    }
    void Bind(Callback raised, const char* id) { Bind(std::move(raised), std::string(id)); }
    // Subscribes without owner and id.
    void Bind(Callback raised, std::nullptr_t) {
        BindUntyped(std::any(std::move(raised)), static_cast<const Engine::Object*>(nullptr));
    }

    // Calls every subscription's callback in subscription order. Subscriptions made during the
    // raise wait for the next one; those removed during it are skipped.
    void Raised(Args... values) const {
        for (const auto& e : Snapshot()) {
            if (!Deliverable(*e)) continue;
            const auto& fn = std::any_cast<const Callback&>(e->settings.raised);
            if (fn) fn(values...);
        }
    }
};

}  // namespace Vantrel::ObjectEssentials
