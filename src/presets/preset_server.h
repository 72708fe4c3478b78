// The registry of preset collections: one collection (or a remembered "none") per value type for
// the whole process, found through ScriptableUtils on the first request.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"
#include "presets/i_presets.h"
#include "presets/scriptable_utils.h"

namespace Vantrel::Presets {

class PresetServer {
  public:
    // The collection for value type T, or nullptr (remembered: the search runs once per type).
    template <class T>
    static IPresets<T>* Get() {
        const std::type_index closed = DeclareValueType<T>();
        auto& map = Map();
        auto it = map.find(closed);
        if (it == map.end() || it->second.Lost()) {
            IPresets<T>* found = ScriptableUtils::GetDefault<IPresets<T>>();
            it = map.insert_or_assign(closed,
                                      Entry{Engine::Ref<IPresets<>>(found), found != nullptr})
                     .first;
        }
        return dynamic_cast<IPresets<T>*>(it->second.presets.Get());
    }
    // The same for a value type known at run time; nullptr for a type no collection class
    // serves. Engine::InvalidCastError when the default asset found is not a collection.
    static IPresets<>* Get(std::type_index valueType);

    // Makes `presets` the collection for T (collections built in code: tests and tools).
    template <class T>
    static void Set(IPresets<T>* presets) {
        Map()[DeclareValueType<T>()] = Entry{Engine::Ref<IPresets<>>(presets), presets != nullptr};
    }
    // Forgets every collection and the loader's cache (tests that swap the resource folder).
    static void Clear();

    // Maps the value type T to its closed contract IPresets<T> for Get(std::type_index); run by
    // the registration of each collection class and by Get<T>.
    template <class T>
    static std::type_index DeclareValueType() {
        static const std::type_index closed = [] {
            const std::type_index c(typeid(IPresets<T>));
            ClosedTypes().emplace(std::type_index(typeid(T)), c);
            return c;
        }();
        return closed;
    }

  private:
    // A remembered search result. A collection that was found and has since been destroyed
    // (Resources::Clear in tests) is searched again; a "none" stays none.
    struct Entry {
        Engine::Ref<IPresets<>> presets;
        bool found = false;
        bool Lost() const { return found && !presets; }
    };
    static std::unordered_map<std::type_index, Entry>& Map();
    static std::unordered_map<std::type_index, std::type_index>& ClosedTypes();
};

}  // namespace Vantrel::Presets
