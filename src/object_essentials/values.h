// The value registry: a tree of groups mapping text keys to value records, loaded from
// "ValueGroups/Values". Lookups go through a cache built at the first one.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "object_essentials/value.h"

namespace Vantrel::ObjectEssentials {

// One registry entry: a key and the record it names.
struct KeyAndValue {
    std::string key;
    Engine::Ref<Value<>> value;
    void Fields(Engine::FieldVisitor& f) {
        f("key", key);
        f("value", value);
    }
};

class Values : public Engine::Asset {
  public:
    static constexpr const char* DEFAULT_FOLDER_PATH = "ValueGroups";
    static constexpr const char* CHILDREN_FIELD = "children";
    static constexpr const char* KEY_VALUE_FIELD = "items";

    void Fields(Engine::FieldVisitor& f) override {
        f(CHILDREN_FIELD, children);
        f(KEY_VALUE_FIELD, items);
    }

    // The registry of the packaged resources ("ValueGroups/Values"), loaded on first use; nullptr
    // when it is missing.
    static Values* Default();

    // The record under `key`, or nullptr (then the warning "Value Key NotFound:<key>" is logged).
    // The first lookup caches the whole tree; a key found twice throws DataError, and the entries
    // cached before it stay cached.
    IValue<>* operator[](const std::string& key);
    // The record under `key` when it holds a T; nullptr otherwise (no message for another type).
    template <class T>
    IValue<T>* Get(const std::string& key) {
        return dynamic_cast<IValue<T>*>((*this)[key]);
    }
    // Every entry: this group's own items in order, then each child group's, depth first.
    std::vector<KeyAndValue> Entries() const;

    std::vector<Engine::Ref<Values>> children;
    std::vector<KeyAndValue> items;

  private:
    void Collect(std::vector<KeyAndValue>& out, std::vector<const Values*>& seen) const;
    std::unordered_map<std::string, Engine::Ref<IValue<>>> _keyVsValueCache;
};

}  // namespace Vantrel::ObjectEssentials
