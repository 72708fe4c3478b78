// A single-instance component base: the first instance keeps itself across scene loads, later
// ones destroy their scene object. The audio and debug libraries name it their Singleton<T>.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {

template <class T>
class KeptSingleton : public Component {
  public:
    // The live instance, or nullptr.
    static T* Instance() { return instance_.Get(); }

  protected:
    void OnCreate() override {
        Component::OnCreate();
        if (!instance_) {
            instance_ = static_cast<T*>(this);
            Owner().SetSurviveSceneLoads();
            OnAwake();
        } else if (instance_.Get() != static_cast<T*>(this)) {
            Destroy(&Owner());
        }
    }
    // Runs once, in the instance that was kept.
    virtual void OnAwake() {}

  private:
    static inline Ref<T> instance_;
};

}  // namespace Engine
