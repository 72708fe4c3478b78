// Finds and loads the one default data asset for a requested type: the class is searched in the
// type catalogue (registration order), the asset is loaded from "<DEFAULT_FOLDER_PATH>/<Class>"
// or "<Class>", and both outcomes (including "none") are remembered for the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"
#include "presets/type_and_tag.h"

namespace Vantrel::Presets {

class ScriptableUtils {
  public:
    // The default asset for `type`, optionally narrowed to the class named `name`; nullptr when
    // there is no such class or asset.
    static Engine::Object* GetDefault(std::type_index type, const std::string& name = "");
    // GetDefault(T, name) when the result is a T, otherwise nullptr.
    template <class T>
    static T* GetDefault(const std::string& name = "") {
        return dynamic_cast<T*>(GetDefault(std::type_index(typeid(T)), name));
    }

    // Records the resource folder of class T when it (or a base) declares a static
    // DEFAULT_FOLDER_PATH; called by the module registration functions next to
    // TypeCatalog::Register, since C++ cannot look the constant up by name.
    template <class T>
    static void RegisterFolder() {
        if constexpr (requires { T::DEFAULT_FOLDER_PATH; })
            Folders()[std::type_index(typeid(T))] = std::string(T::DEFAULT_FOLDER_PATH);
    }

    // Forgets every loaded default (tests that swap the resource folder).
    static void ClearCache();

  private:
    static std::optional<std::type_index> GetTargetType(std::type_index type,
                                                        const std::string& name);
    static std::string GetScriptablePathForScriptableType(std::type_index target);
    static std::unordered_map<std::type_index, std::string>& Folders();
};

}  // namespace Vantrel::Presets
