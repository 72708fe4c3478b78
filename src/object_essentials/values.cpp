#include "object_essentials/values.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Vantrel::ObjectEssentials {

namespace {
// A Ref, so that a registry dropped by the resource cache is loaded again instead of dangling.
Engine::Ref<Values>& DefaultRef() {
    static Engine::Ref<Values> ref;
    return ref;
}
}  // namespace

Values* Values::Default() {
    auto& ref = DefaultRef();
    if (!ref) {
        // Appended, not concatenated: g++ 12 misreads `std::string(...) + "..."` here as an
        // overrun.
        std::string path = DEFAULT_FOLDER_PATH;
        path += "/Values";
        ref = Engine::Resources::Load<Values>(path);
    }
    return ref.Get();
}

void Values::Collect(std::vector<KeyAndValue>& out, std::vector<const Values*>& seen) const {
    // A group reachable twice (or from itself, when built in code) is walked once.
    if (std::find(seen.begin(), seen.end(), this) != seen.end()) return;
    seen.push_back(this);
    out.insert(out.end(), items.begin(), items.end());
    for (const auto& child : children)
        if (child) child->Collect(out, seen);
}

std::vector<KeyAndValue> Values::Entries() const {
    std::vector<KeyAndValue> out;
    std::vector<const Values*> seen;
    Collect(out, seen);
    return out;
}

IValue<>* Values::operator[](const std::string& key) {
    if (_keyVsValueCache.empty()) {
        for (const KeyAndValue& entry : Entries()) {
            if (_keyVsValueCache.count(entry.key))
                throw Engine::DataError(ResourcePath().empty() ? Name() : ResourcePath() + ".json",
                                        "", "the key \"" + entry.key + "\" is listed twice");
            _keyVsValueCache.emplace(entry.key, Engine::Ref<IValue<>>(entry.value.Get()));
        }
    }
    auto it = _keyVsValueCache.find(key);
    if (it == _keyVsValueCache.end()) {
        Engine::Log::Warning("Value Key NotFound:" + key);
        return nullptr;
    }
    return it->second.Get();
}

}  // namespace Vantrel::ObjectEssentials
