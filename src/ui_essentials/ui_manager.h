// UIManager: owns an editor-set list of panels, claims them at creation and registers itself with
// the UI service so that panels can be found from anywhere.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui_essentials/panel.h"

namespace Vantrel::Essentials::UI {

class UIManager : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // The panels of this manager, in editor order (entries may be dead).
    const std::vector<Engine::Ref<Panel>>& Panels() const { return panels; }

    // The first live entry that is a T and whose tag equals `panelTag` (empty matches any tag).
    template <class T>
    T* GetPanel(const std::string& panelTag = "") const {
        for (const auto& p : panels) {
            T* t = dynamic_cast<T*>(p.Get());
            if (t && (panelTag.empty() || p->Tag() == panelTag)) return t;
        }
        return nullptr;
    }

    std::vector<Engine::Ref<Panel>> panels;

  protected:
    // Claims the panels and registers with the UI service.
    void OnCreate() override;
    // Leaves the UI service.
    void OnDestroy() override;
};

}  // namespace Vantrel::Essentials::UI
