/*
 * Claims its panels at creation, then stays listed with the UI service until destroyed.
 */
#include "ui_essentials/ui_manager.h"

#include "ui_essentials/ui_service.h"

namespace Vantrel::Essentials::UI {

void UIManager::Fields(Engine::FieldVisitor& f) {
    f("panels", panels);
}

void UIManager::OnCreate() {
    Component::OnCreate();
    // A panel listed by two managers belongs to the one created last.
    for (auto& p : panels)
        if (p) p->SetManager(this);
    UIService::RegisterUIManagerIfNotAlready(this);
}

void UIManager::OnDestroy() {
    Component::OnDestroy();
    UIService::RemoveUIManager(this);
}

}  // namespace Vantrel::Essentials::UI
