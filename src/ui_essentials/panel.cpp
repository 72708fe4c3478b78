/*
 * Finds panels by a predicate, in the manager that claimed this panel or across the registered
 * managers in order. The typed GetPanel templates pass a dynamic_cast test as the predicate and
 * cast the result back.
 */
#include "ui_essentials/panel.h"

#include "ui_essentials/ui_manager.h"
#include "ui_essentials/ui_service.h"

namespace Vantrel::Essentials::UI {

void Panel::Fields(Engine::FieldVisitor& f) {
    ShowHidable::Fields(f);
    f("_tag", _tag);
}

void Panel::SetManager(UIManager* manager) {
    manager_ = manager;
}

Panel* Panel::FindInOwnManager(const Match& match) const {
    return FindInManager(manager_.Get(), "", match);
}

Panel* Panel::FindInAllManagers(const Match& match) {
    for (UIManager* m : UIService::Managers())
        if (Panel* p = FindInManager(m, "", match)) return p;
    return nullptr;
}

Panel* Panel::FindInManager(UIManager* manager, const std::string& tag, const Match& match) {
    // Covers a panel that no live manager has claimed.
    if (!manager) return nullptr;
    // Dead entries are skipped before the predicate sees them.
    for (const auto& p : manager->Panels())
        if (p && match(p.Get()) && (tag.empty() || p->Tag() == tag)) return p.Get();
    return nullptr;
}

}  // namespace Vantrel::Essentials::UI
