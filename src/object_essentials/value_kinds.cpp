/*
 * Holds the one instantiation of each Value<T> that the header declares extern; a type added there
 * needs its line here too.
 */
#include "object_essentials/value_kinds.h"

namespace Vantrel::ObjectEssentials {

template class Value<bool>;
template class Value<int>;
template class Value<std::int64_t>;
template class Value<float>;
template class Value<double>;
template class Value<std::string>;
template class Value<Engine::Vector2>;
template class Value<Engine::Vector2Int>;
template class Value<Engine::Vector3>;
template class Value<Engine::Vector3Int>;

}  // namespace Vantrel::ObjectEssentials
