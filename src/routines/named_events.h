// Events found by name on an object's type: a table that each class fills for the events it
// wants to offer by name (the WaitUntilEvent family looks events up here).
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

// What a lookup found: the event's name, the class that declared it, and the argument list of
// its handlers (as the type of the Engine::Event).
struct EventInfo {
    std::string name;
    std::string declaringType;
    std::type_index eventType = std::type_index(typeid(void));
};

class NamedEvents {
  public:
    // Offers `Owner::*member` as the event `name` of Owner and every class derived from it.
    template <class Owner, class... Args>
    static void Register(const std::string& name, Engine::Event<Args...> Owner::*member) {
        Entries().push_back(Entry{
            EventInfo{name, typeid(Owner).name(), std::type_index(typeid(Engine::Event<Args...>))},
            [member](Engine::Object* target) -> void* {
                auto* owner = dynamic_cast<Owner*>(target);
                return owner ? static_cast<void*>(&(owner->*member)) : nullptr;
            }});
    }

    // The event `name` of the live `target` with handlers taking Args, or null (with `info` left
    // as it was) when the target's type offers no such event.
    template <class... Args>
    static Engine::Event<Args...>* Find(Engine::Object* target, const std::string& name,
                                        EventInfo* info = nullptr) {
        if (!target) return nullptr;
        const std::type_index wanted(typeid(Engine::Event<Args...>));
        for (const Entry& e : Entries()) {
            if (e.info.name != name || e.info.eventType != wanted) continue;
            if (void* event = e.access(target)) {
                if (info) *info = e.info;
                return static_cast<Engine::Event<Args...>*>(event);
            }
        }
        return nullptr;
    }

    // Forgets every registration (tests).
    static void Clear() { Entries().clear(); }

  private:
    struct Entry {
        EventInfo info;
        std::function<void*(Engine::Object*)> access;
    };
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};
