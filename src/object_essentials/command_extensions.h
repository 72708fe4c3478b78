// Shortcut for reading a command's arguments as a given type.
#pragma once

#include <any>

#include "object_essentials/command_contracts.h"

namespace Vantrel::ObjectEssentials {

class CommandExtensions {
  public:
    // The last arguments when they are a T, otherwise the zero value of T.
    template <class T>
    static T GetArgs(const ICommandItem<>& value) {
        const T* v = std::any_cast<T>(&value.ArgsValue());
        return v ? *v : T{};
    }
};

}  // namespace Vantrel::ObjectEssentials
