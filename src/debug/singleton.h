// The debug library's single-instance component base: the first instance keeps itself across scene
// loads, later ones destroy their scene object.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Vantrel::DDebug {

template <class T>
class Singleton : public Engine::Component {
  public:
    // The live instance, or nullptr.
    static T* Instance() { return instance_.Get(); }

  protected:
    void OnCreate() override {
        Engine::Component::OnCreate();
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            gameObject().SetSurviveSceneLoads();
            OnAwake();
        } else if (instance_.Get() != static_cast<T*>(this)) {
            Engine::Destroy(&gameObject());
        }
    }
    // Runs once, in the instance that was kept.
    virtual void OnAwake() {}

  private:
    static inline Engine::Ref<T> instance_;
};

}  // namespace Vantrel::DDebug
