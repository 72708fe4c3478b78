// How type-erased results (query answers, command arguments) become typed ones: none gives the
// zero value of T, a T gives itself, anything else is a type error.
#pragma once

#include <any>
#include <string>

#include "engine/core/errors.h"

namespace Vantrel::ObjectEssentials {

template <class T>
T ConvertResult(const std::any& r) {
    if (!r.has_value()) return T{};
    if (const T* v = std::any_cast<T>(&r)) return *v;
    throw Engine::InvalidCastError(std::string("A result of type ") + r.type().name() +
                                   " cannot be read as " + typeid(T).name());
}

}  // namespace Vantrel::ObjectEssentials
