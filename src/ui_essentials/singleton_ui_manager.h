// SingletonUIManager<T>: a UI manager of which one instance lives across scene loads; a later copy
// (the same manager placed in the next scene) removes its own object before claiming anything.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "ui_essentials/ui_manager.h"

namespace Vantrel::Essentials::UI {

template <class T>
class SingletonUIManager : public UIManager {
  public:
    // The live instance, or null.
    static T* Instance() { return instance_.Get(); }
    // The instance's first panel of type TJ, or null when there is no instance.
    template <class TJ>
    static TJ* Panel() {
        T* i = Instance();
        return i ? i->template GetPanel<TJ>("") : nullptr;
    }

  protected:
    // Runs once, on the instance, after its panels are claimed; empty here.
    virtual void OnInit() {}

    void OnCreate() override {
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            Owner().SetSurviveSceneLoads();
            UIManager::OnCreate();
            OnInit();
        } else if (instance_.Get() != this) {
            // The base creation hook is skipped on purpose: the copy claims no panels and does
            // not register, so lookups keep finding the instance's panels.
            Engine::Destroy(&Owner());
        }
    }

  private:
    static inline Engine::Ref<T> instance_;
};

}  // namespace Vantrel::Essentials::UI
