/*
 * Keeps one list of weakly held managers that add themselves at creation and leave at destruction.
 * Lookups work on a copy of its live entries.
 */
#include "ui_essentials/ui_service.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace Vantrel::Essentials::UI {

// The list is built on first use, so it exists whenever a manager registers.
std::vector<Engine::Ref<UIManager>>& UIService::List() {
    static std::vector<Engine::Ref<UIManager>> managers;
    return managers;
}

namespace {
bool Listed(const std::vector<Engine::Ref<UIManager>>& list, UIManager* m) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == m; });
}
}  // namespace

// Pruning keeps the order: with a dead entry and A listed, adding B leaves A, B.
void UIService::RegisterUIManager(UIManager* manager) {
    auto& list = List();
    // Entries of destroyed managers are dropped here so the list cannot grow across scene loads.
    std::erase_if(list, [](const auto& r) { return !r; });
    if (Listed(list, manager))
        throw Engine::InvalidOperationError("RegisterUIManager: the manager is already registered");
    list.emplace_back(manager);
}

void UIService::RegisterUIManagerIfNotAlready(UIManager* manager) {
    if (!Listed(List(), manager)) RegisterUIManager(manager);
}

void UIService::RemoveUIManager(UIManager* manager) {
    // Dead entries go as well, whichever manager is leaving.
    std::erase_if(List(), [&](const auto& r) { return !r || r.Get() == manager; });
}

// The returned vector is a snapshot, so the list may change while a caller loops over it.
std::vector<UIManager*> UIService::Managers() {
    std::vector<UIManager*> out;
    for (const auto& r : List())
        if (UIManager* m = r.Get()) out.push_back(m);
    return out;
}

}  // namespace Vantrel::Essentials::UI
