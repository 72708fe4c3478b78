// The concrete value records, one per stored type; each is a Value<T> with nothing added.
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/vector.h"
#include "object_essentials/value.h"

namespace Vantrel::ObjectEssentials {

// Instantiated once, in value_kinds.cpp: every user would otherwise compile each record's virtual
// members and their store and JSON code again.
extern template class Value<bool>;
extern template class Value<int>;
extern template class Value<std::int64_t>;
extern template class Value<float>;
extern template class Value<double>;
extern template class Value<std::string>;
extern template class Value<Engine::Vector2>;
extern template class Value<Engine::Vector2Int>;
extern template class Value<Engine::Vector3>;
extern template class Value<Engine::Vector3Int>;

class BoolValue final : public Value<bool> {};
class IntValue final : public Value<int> {};
class LongValue final : public Value<std::int64_t> {};
class FloatValue final : public Value<float> {};
class DoubleValue final : public Value<double> {};
class StringValue final : public Value<std::string> {};
class Vector2Value final : public Value<Engine::Vector2> {};
class Vector2IntValue final : public Value<Engine::Vector2Int> {};
class Vector3Value final : public Value<Engine::Vector3> {};
class Vector3IntValue final : public Value<Engine::Vector3Int> {};

}  // namespace Vantrel::ObjectEssentials
