// The key of the default-asset cache: the requested type and the requested class name.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>

namespace Vantrel::Presets {

struct TypeAndTag {
    // The requested type (a concrete asset class, or an interface or base one implements).
    std::type_index Type;
    // The requested simple class name; empty for "any".
    std::string Tag;

    // Same type and ordinally equal tags.
    bool operator==(const TypeAndTag& o) const { return Type == o.Type && Tag == o.Tag; }
};

// Combines the hashes of both members.
struct TypeAndTagHash {
    std::size_t operator()(const TypeAndTag& k) const noexcept {
        const std::size_t a = std::hash<std::type_index>()(k.Type);
        const std::size_t b = std::hash<std::string>()(k.Tag);
        return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
};

}  // namespace Vantrel::Presets
