// Named handlers that buttons call from their authored click lists ({"target": {...},
// "method": "OnClickRestart"}): each class registers the methods it offers, once, at start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Component;

class UIActions {
  public:
    // Makes `method` callable by name on components of class T.
    template <class T>
    static void Register(const std::string& method, void (T::*fn)()) {
        Add(method, [fn](Component& c) {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)();
            return true;
        });
    }
    // Calls `method` on `target`; false when no class of the target registered that name.
    static bool Invoke(Component& target, const std::string& method);
    static bool Has(const std::string& method);

  private:
    static void Add(const std::string& method, std::function<bool(Component&)> call);
};

}  // namespace Engine
