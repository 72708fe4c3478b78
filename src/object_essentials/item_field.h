// A component's reference to a library record, either direct or by registry key.
#pragma once

#include <string>
#include <utility>

#include "engine/core/fields.h"
#include "engine/core/object.h"

namespace Vantrel::ObjectEssentials {

template <class TItem, class TInterfaceItem>
class ItemField {
  public:
    enum class Type { Key = 0, Scriptable = 1 };

    // Finds the record by `key`; the component's data may switch it to a direct reference.
    explicit ItemField(std::string key) : type(Type::Key), key(std::move(key)) {}
    virtual ~ItemField() = default;
    ItemField(const ItemField&) = default;
    ItemField& operator=(const ItemField&) = default;

    void Fields(Engine::FieldVisitor& f) {
        f("type", type);
        f("key", key);
        f("item", item);
    }

    // The record this field names (nullptr when none); OutOfRangeError for an unknown `type`.
    virtual TInterfaceItem* Item() const = 0;

    Type type;
    std::string key;
    Engine::Ref<TItem> item;
};

}  // namespace Vantrel::ObjectEssentials
