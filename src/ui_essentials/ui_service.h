// UIService: the process-wide list of live UI managers, and panel lookup across all of them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "ui_essentials/ui_manager.h"

namespace Vantrel::Essentials::UI {

class UIService {
  public:
    // Appends `manager`; throws InvalidOperationError when it is already listed.
    static void RegisterUIManager(UIManager* manager);
    // Appends `manager` unless it is already listed.
    static void RegisterUIManagerIfNotAlready(UIManager* manager);
    // Removes `manager` when listed.
    static void RemoveUIManager(UIManager* manager);
    // The live managers, in registration order.
    static std::vector<UIManager*> Managers();

    // The first T with `tag` (empty matches any), managers in registration order and panels in
    // list order; null when none.
    template <class T>
    static T* GetPanel(const std::string& tag = "") {
        for (UIManager* m : Managers())
            if (T* t = m->GetPanel<T>(tag)) return t;
        return nullptr;
    }

  private:
    static std::vector<Engine::Ref<UIManager>>& List();
};

}  // namespace Vantrel::Essentials::UI
