// A tree collection of key/value items with a key cache over the whole subtree. Concrete kinds
// say how an item is made from a key and a value (CreateKeyAndValue).
#pragma once

#include <map>
#include <sstream>
#include <string>

#include "engine/core/errors.h"
#include "object_essentials/tree_collection.h"

namespace Vantrel::ObjectEssentials {

template <class TKeyAndValue, class TKey, class TValue>
class KeyBasedTreeCollection : public TreeCollection<TKeyAndValue>,
                               public virtual IKeyBasedCollection<TKey, TValue> {
  public:
    using TreeCollection<TKeyAndValue>::UpdateItem;

    // Appends an item for (key, value) and announces the change.
    void Add(const TKey& key, const TValue& value) override {
        this->items.push_back(CreateKeyAndValue(key, value));
        this->OnModified();
    }
    // Replaces the own item of `key`; a key held further down is updated in the child that holds
    // it.
    void UpdateItem(const TKey& key, const TValue& value) override {
        if (HasSelfContained(key)) {
            for (TKeyAndValue& item : this->items)
                if (item.Key() == key) {
                    item = CreateKeyAndValue(key, value);
                    this->OnModified();
                    return;
                }
        }
        for (const auto& c : this->children)
            if (auto* keyed = Keyed(c.Get()); keyed && keyed->HasKey(key))
                keyed->UpdateItem(key, value);
    }
    // Whether the key is anywhere in this subtree.
    bool HasKey(const TKey& key) override {
        if (HasSelfContained(key)) return true;
        for (const auto& c : this->children)
            if (auto* keyed = Keyed(c.Get()); keyed && keyed->HasKey(key)) return true;
        return false;
    }
    // The value of `key`, or the zero value of TValue.
    TValue operator[](const TKey& key) override {
        if (HasSelfContained(key)) return _keyVsValues.at(key);
        for (const auto& c : this->children)
            if (auto* keyed = Keyed(c.Get()); keyed && keyed->HasKey(key)) return (*keyed)[key];
        return TValue{};
    }
    // Whether the key cache (which covers the whole subtree) holds `key`.
    bool HasSelfContained(const TKey& key) {
        if (_keyVsValues.empty()) Refill();
        return _keyVsValues.count(key) > 0;
    }

    // A new item for (key, value).
    virtual TKeyAndValue CreateKeyAndValue(const TKey& key, const TValue& value) = 0;
    // The value an item contributes to the cache.
    virtual TValue GetValueOfItem(const IKeyAndValue<TKey, TValue>& item) { return item.Value(); }

    // Refills the key cache, then announces the change.
    void OnModified() override {
        _keyVsValues.clear();
        Refill();
        TreeCollection<TKeyAndValue>::OnModified();
    }

  private:
    static KeyBasedTreeCollection* Keyed(TreeCollection<TKeyAndValue>* c) {
        return dynamic_cast<KeyBasedTreeCollection*>(c);
    }
    void Refill() {
        _keyVsValues.clear();
        for (const TKeyAndValue& item : this->All()) {
            if (!_keyVsValues.emplace(item.Key(), GetValueOfItem(item)).second) {
                // Left empty, so that every later use reports the fault again.
                _keyVsValues.clear();
                std::ostringstream key;
                if constexpr (requires { key << item.Key(); }) key << item.Key();
                throw Engine::DataError(
                    this->ResourcePath().empty() ? this->Name() : this->ResourcePath() + ".json",
                    "", "the key \"" + key.str() + "\" is listed twice");
            }
        }
    }

    std::map<TKey, TValue> _keyVsValues;
};

}  // namespace Vantrel::ObjectEssentials
