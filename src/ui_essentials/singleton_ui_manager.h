// SingletonUIManager<T>: a UI manager of which one instance lives across scene loads (the engine's
// single-instance base over UIManager); a later copy removes its own object before claiming any
// panel, so lookups keep finding the instance's panels.
#pragma once

#include "engine/scene/kept_singleton.h"
#include "ui_essentials/ui_manager.h"

namespace Vantrel::Essentials::UI {

template <class T>
class SingletonUIManager : public Engine::KeptSingleton<T, UIManager> {
  public:
    // The instance's first panel of type TJ, or null when there is no instance.
    template <class TJ>
    static TJ* Panel() {
        T* i = SingletonUIManager::Instance();
        return i ? i->template GetPanel<TJ>("") : nullptr;
    }
};

}  // namespace Vantrel::Essentials::UI
