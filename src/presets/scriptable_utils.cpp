/*
 * Finds and loads the default asset for a requested type and optional class name. GetDefault tries
 * the cache, then resolves the type to a concrete class, builds a resource path from that class's
 * folder and name, loads the file and remembers the outcome.
 */
#include "presets/scriptable_utils.h"

#include "engine/assets/resources.h"
#include "engine/core/type_catalog.h"

namespace Vantrel::Presets {

namespace {
// A loaded asset that has since been destroyed (Resources::Clear in tests) is loaded again; a
// remembered "none" stays none.
struct Loaded {
    Engine::Ref<Engine::Object> object;
    bool found = false;
};
std::unordered_map<TypeAndTag, Loaded, TypeAndTagHash>& Cache() {
    static std::unordered_map<TypeAndTag, Loaded, TypeAndTagHash> cache;
    return cache;
}
}  // namespace

std::unordered_map<std::type_index, std::string>& ScriptableUtils::Folders() {
    static std::unordered_map<std::type_index, std::string> folders;
    return folders;
}

// Forgets remembered misses too, so the next request tries the file again; the folders stay
// registered.
void ScriptableUtils::ClearCache() {
    Cache().clear();
}

Engine::Object* ScriptableUtils::GetDefault(std::type_index type, const std::string& name) {
    auto& cache = Cache();
    const TypeAndTag key{type, name};
    if (auto it = cache.find(key); it != cache.end() && !(it->second.found && !it->second.object))
        return it->second.object.Get();

    const auto target = GetTargetType(type, name);
    // Returning before the cache is written means a type that is registered later can still be
    // found.
    if (!target) return nullptr;
    const std::string path = GetScriptablePathForScriptableType(*target);
    const Engine::TypeInfo* info = Engine::TypeCatalog::Instance().Find(*target);
    // GetTargetType may pick a class that is no asset, such as a component, and that has no file
    // to load.
    if (!info || !info->isAsset || info->isAbstract) return nullptr;

    Engine::Asset* asset = Engine::Resources::LoadAsset(path);
    // A file of another class at the path is not the asset that was asked for.
    Engine::Object* found = asset && info->isInstance(asset) ? asset : nullptr;
    // Overwrites, since an entry whose object was destroyed may still sit under this key.
    cache.insert_or_assign(key, Loaded{Engine::Ref<Engine::Object>(found), found != nullptr});
    return found;
}

std::optional<std::type_index> ScriptableUtils::GetTargetType(std::type_index type,
                                                              const std::string& name) {
    const auto& catalog = Engine::TypeCatalog::Instance();
    // A concrete asset class stands for itself, and `name` is ignored.
    if (const Engine::TypeInfo* self = catalog.Find(type);
        self && self->isAsset && !self->isAbstract)
        return type;
    // For a base or interface the first concrete match in catalogue order wins; `name` narrows it
    // to one class, and an empty name accepts any.
    for (const Engine::TypeInfo* info : catalog.All()) {
        if (info->isAbstract || !catalog.IsA(info->type, type)) continue;
        if (!name.empty() && info->name != name) continue;
        return info->type;
    }
    return std::nullopt;
}

std::string ScriptableUtils::GetScriptablePathForScriptableType(std::type_index target) {
    const std::string className = Engine::TypeCatalog::Instance().NameOf(target);
    // Folder "Presets" and class "ValuePresets" give "Presets/ValuePresets"; without a folder the
    // path is the bare class name.
    auto it = Folders().find(target);
    return it == Folders().end() ? className : it->second + "/" + className;
}

}  // namespace Vantrel::Presets
