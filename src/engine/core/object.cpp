/*
 * Gives each object a slot and generation on creation and recycles the slot on destruction, so
 * stale ids stop resolving.
 */
#include "engine/core/object.h"

#include <typeinfo>

#include "engine/core/type_catalog.h"

namespace Engine {

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
    static auto* free = new std::vector<std::uint32_t>();
    return *free;
}

ObjectId ObjectRegistry::Add(Object* object) {
    auto& s = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    auto& s = Slots();
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    s[id.index].object = nullptr;
    // Index 5 issued as {5, 1} comes back as {5, 2}; on overflow the counter skips 0, which marks
    // an empty id.
    if (++s[id.index].generation == 0) s[id.index].generation = 1;
    FreeList().push_back(id.index);
}

std::string Object::ClassName() const {
    // typeid on *this yields the dynamic type, so derived classes get their own name without
    // overriding this.
    return TypeCatalog::Instance().NameOf(typeid(*this));
}

}  // namespace Engine
