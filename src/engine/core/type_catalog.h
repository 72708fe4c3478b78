// The type catalogue: class names to factories, and "is this class an X" answered in registration
// order. Each module registers its classes in one explicit function (no static self-registration).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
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
    std::function<std::unique_ptr<Object>()> create;  // empty for abstract classes
    std::vector<std::type_index> bases;               // declared bases and interfaces, transitively
    std::function<bool(const Object*)> isInstance;    // dynamic test: is this object one of these
    std::uint8_t componentHooks = 0xff;               // a component class's overridden hooks
};

class TypeCatalog {
  public:
    static TypeCatalog& Instance();

    // Registers T under `name` with the bases / interfaces it should answer to (list them all,
    // e.g. Register<ColorPresets, Presets<Color>, IPresets<Color>, IPresets>("ColorPresets")).
    // Registering a name twice keeps the first (module functions may run more than once).
    template <class T, class... Bases>
    void Register(const std::string& name);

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
    void Add(TypeInfo info);
    std::vector<std::unique_ptr<TypeInfo>> infos_;
    std::vector<const TypeInfo*> order_;
    std::unordered_map<std::string, const TypeInfo*> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

class Asset;
class Component;

template <class T, class... Bases>
void TypeCatalog::Register(const std::string& name) {
    if (byName_.count(name)) return;
    TypeInfo info{name, std::type_index(typeid(T))};
    info.isAbstract = std::is_abstract_v<T>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(new T()); };
    } else {
        info.isAbstract = true;
    }
    info.isAsset = std::is_base_of_v<Asset, T>;
    info.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) info.componentHooks = ComponentHooks<T>::value;
    info.bases = {std::type_index(typeid(Bases))...};
    info.isInstance = [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; };
    Add(std::move(info));
}

}  // namespace Engine
