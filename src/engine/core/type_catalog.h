// The type catalogue: class names to factories, and "is this class an X" answered in registration
// order. Each module registers its classes in one explicit function (no static self-registration).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/errors.h"

namespace Engine {

class Object;
// The hooks a component class overrides (engine/scene/component.h, which every component's
// header includes).
template <class T>
struct ComponentHooks;

struct TypeInfo {
    std::string name;
    std::type_index type;
    bool isAbstract = false;
    bool isAsset = false;
    bool isComponent = false;
    std::unique_ptr<Object> (*create)() = nullptr;  // null for abstract classes
    std::vector<std::type_index> bases;             // declared bases and interfaces, transitively
    bool (*isInstance)(const Object*) = nullptr;    // dynamic test: is this object one of these
    std::uint8_t componentHooks = 0xff;             // a component class's overridden hooks
};

class TypeCatalog {
  public:
    static TypeCatalog& Instance();

    // Registers T under `name` with the bases / interfaces it should answer to (list them all,
    // e.g. Register<ColorPresets, Presets<Color>, IPresets<Color>, IPresets>("ColorPresets")).
    // Registering a name twice keeps the first (module functions may run more than once).
    template <class T, class... Bases>
    void Register(std::string_view name);

    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Every class in registration order.
    const std::vector<const TypeInfo*>& All() const { return order_; }
    // Classes (not abstract) that declare `base` among their bases, in registration order.
    std::vector<const TypeInfo*> Implementing(std::type_index base) const;
    // Whether the class `derived` is, or declared, `base`.
    bool IsA(std::type_index derived, std::type_index base) const;
    // A new object of the named class; InvalidOperationError when the name is unknown or the class
    // is abstract.
    std::unique_ptr<Object> Create(const std::string& name) const;
    // The registered name of a dynamic type, or its demangled C++ name.
    std::string NameOf(std::type_index type) const;

  private:
    // What Register knows of a class at compile time, handed to one shared function: a start-up
    // registers a few hundred classes, and the code of each registration runs once.
    struct Entry {
        std::string_view name;
        const std::type_info* type;
        bool isAbstract, isAsset, isComponent;
        std::uint8_t componentHooks;
        std::unique_ptr<Object> (*create)();
        bool (*isInstance)(const Object*);
        const std::type_info* const* bases;
        std::size_t baseCount;
    };
    void Add(const Entry& entry);
    template <class T>
    static std::unique_ptr<Object> Make() {
        return std::unique_ptr<Object>(new T());
    }
    template <class T>
    static bool IsInstance(const Object* o) {
        return dynamic_cast<const T*>(o) != nullptr;
    }
    std::vector<std::unique_ptr<TypeInfo>> infos_;
    std::vector<const TypeInfo*> order_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

class Asset;
class Component;

// Inlined into each module's registration function, so that a registration is a call to Add with
// constants: neither the factory nor the dynamic test is run (or compiled, where code is compiled
// as it is first called) before it is needed.
template <class T, class... Bases>
[[gnu::always_inline]] inline void TypeCatalog::Register(std::string_view name) {
    constexpr bool creatable = !std::is_abstract_v<T> && std::is_default_constructible_v<T>;
    static constexpr const std::type_info* bases[] = {&typeid(Bases)..., nullptr};
    std::uint8_t hooks = 0xff;
    if constexpr (std::is_base_of_v<Component, T>) hooks = ComponentHooks<T>::value;
    std::unique_ptr<Object> (*create)() = nullptr;
    if constexpr (creatable) create = &Make<T>;
    Add({name, &typeid(T), !creatable, std::is_base_of_v<Asset, T>, std::is_base_of_v<Component, T>,
         hooks, create, &IsInstance<T>, bases, sizeof...(Bases)});
}

}  // namespace Engine
