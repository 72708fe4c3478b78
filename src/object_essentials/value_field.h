// A component's reference to a value record, direct or by key in the default registry.
#pragma once

#include <string>

#include "engine/core/errors.h"
#include "object_essentials/item_field.h"
#include "object_essentials/value.h"
#include "object_essentials/values.h"

namespace Vantrel::ObjectEssentials {

template <class T>
class ValueField : public ItemField<Value<T>, IValue<T>> {
  public:
    using Base = ItemField<Value<T>, IValue<T>>;
    explicit ValueField(std::string key) : Base(std::move(key)) {}

    // The direct record, or the default registry's record for `key` when that holds a T.
    IValue<T>* Item() const override {
        switch (this->type) {
            case Base::Type::Scriptable:
                return this->item.Get();
            case Base::Type::Key: {
                Values* values = Values::Default();
                return values ? values->template Get<T>(this->key) : nullptr;
            }
        }
        throw Engine::OutOfRangeError("ValueField type " +
                                      std::to_string(static_cast<int>(this->type)) +
                                      " is neither Key (0) nor Scriptable (1)");
    }

    // The current value; InvalidOperationError when the field names no record of type T.
    operator T() const {  // NOLINT: the field reads as its value
        IValue<T>* v = Item();
        if (!v)
            throw Engine::InvalidOperationError(
                this->type == Base::Type::Key
                    ? "No value record of this type under the key \"" + this->key + "\""
                    : std::string("The value field names no record"));
        return v->Get();
    }
};

}  // namespace Vantrel::ObjectEssentials
