/*
 * Stores one heap-allocated TypeInfo per registered name and answers lookups by name or by C++
 * type. Add fills the owning list, the registration-order list and both hash maps, which all refer
 * to the same TypeInfo. The queries go through Find or the ordered list and never add an entry for
 * an unknown class.
 */
#include "engine/core/type_catalog.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/object.h"

namespace Engine {

TypeCatalog& TypeCatalog::Instance() {
    static TypeCatalog catalog;
    return catalog;
}

void TypeCatalog::Add(const Entry& e) {
    std::string name(e.name);
    if (byName_.count(name)) return;
    auto p = std::make_unique<TypeInfo>(TypeInfo{std::move(name), std::type_index(*e.type)});
    p->isAbstract = e.isAbstract;
    p->isAsset = e.isAsset;
    p->isComponent = e.isComponent;
    p->componentHooks = e.componentHooks;
    p->create = e.create;
    p->isInstance = e.isInstance;
    p->bases.reserve(e.baseCount);
    for (std::size_t i = 0; i < e.baseCount; ++i) p->bases.emplace_back(*e.bases[i]);
    // Stays valid after the move into infos_ and when that vector grows, because only the
    // unique_ptr moves.
    const TypeInfo* raw = p.get();
    byName_[raw->name] = raw;
    // emplace keeps an existing entry, so a type registered under a second name still resolves to
    // its first.
    byType_.emplace(raw->type, raw);
    order_.push_back(raw);
    infos_.push_back(std::move(p));
}

const TypeInfo* TypeCatalog::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeCatalog::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

bool TypeCatalog::IsA(std::type_index derived, std::type_index base) const {
    if (derived == base) return true;
    const TypeInfo* info = Find(derived);
    // The list is already transitive, so one flat search is enough; an unregistered class matches
    // only itself.
    return info && std::find(info->bases.begin(), info->bases.end(), base) != info->bases.end();
}

std::vector<const TypeInfo*> TypeCatalog::Implementing(std::type_index base) const {
    std::vector<const TypeInfo*> out;
    for (const TypeInfo* info : order_)
        if (!info->isAbstract && IsA(info->type, base)) out.push_back(info);
    return out;
}

std::unique_ptr<Object> TypeCatalog::Create(const std::string& name) const {
    const TypeInfo* info = Find(name);
    if (!info) throw InvalidOperationError("unknown class \"" + name + "\"");
    if (!info->create) throw InvalidOperationError("class \"" + name + "\" is abstract");
    return info->create();
}

std::string TypeCatalog::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc, and free accepts the null left by a failure.
    std::free(demangled);
    // For "Engine::Object" the last "::" is at 6, so substr(8) gives "Object".
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace Engine
