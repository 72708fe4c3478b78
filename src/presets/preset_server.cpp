/*
 * Keeps the process-wide registry and finds a collection for a value type known only at run time.
 * Get goes from the value type to its contract through ClosedTypes, then to the result remembered
 * in Map.
 */
#include "presets/preset_server.h"

#include "engine/core/errors.h"
#include "engine/core/type_catalog.h"

namespace Vantrel::Presets {

std::unordered_map<std::type_index, PresetServer::Entry>& PresetServer::Map() {
    static std::unordered_map<std::type_index, Entry> map;
    return map;
}

std::unordered_map<std::type_index, std::type_index>& PresetServer::ClosedTypes() {
    static std::unordered_map<std::type_index, std::type_index> closed;
    return closed;
}

IPresets<>* PresetServer::Get(std::type_index valueType) {
    auto closed = ClosedTypes().find(valueType);
    if (closed == ClosedTypes().end()) return nullptr;
    auto& map = Map();
    auto it = map.find(closed->second);
    if (it == map.end() || it->second.Lost()) {
        Engine::Object* found = ScriptableUtils::GetDefault(closed->second);
        auto* presets = dynamic_cast<IPresets<>*>(found);
        // Throwing before the store leaves the wrong asset unremembered, so the next request
        // searches again.
        if (found && !presets)
            throw Engine::InvalidCastError(
                "the default asset for " + Engine::TypeCatalog::Instance().NameOf(valueType) +
                " is a " + found->ClassName() + ", not a preset collection");
        it = map.insert_or_assign(closed->second,
                                  Entry{Engine::Ref<IPresets<>>(presets), presets != nullptr})
                 .first;
    }
    return it->second.presets.Get();
}

void PresetServer::Clear() {
    // ClosedTypes is kept, because DeclareValueType fills it only once per type and would not
    // restore a cleared entry.
    Map().clear();
    ScriptableUtils::ClearCache();
}

}  // namespace Vantrel::Presets
