/*
 * Keeps a list of handlers under each method name, since several classes may register the same
 * one; Invoke tries them in order until one accepts the target.
 */
#include "engine/ui/ui_actions.h"

#include <unordered_map>

namespace Engine {

namespace {
std::unordered_map<std::string, std::vector<std::function<bool(Component&)>>>& Table() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::unordered_map<std::string, std::vector<std::function<bool(Component&)>>> table;
    return table;
}
}  // namespace

void UIActions::Add(const std::string& method, std::function<bool(Component&)> call) {
    Table()[method].push_back(std::move(call));
}

bool UIActions::Invoke(Component& target, const std::string& method) {
    auto it = Table().find(method);
    if (it == Table().end()) return false;
    for (auto& call : it->second)
        if (call(target)) return true;
    return false;
}

bool UIActions::Has(const std::string& method) {
    return Table().count(method) != 0;
}

}  // namespace Engine
