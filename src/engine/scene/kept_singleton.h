// The one single-instance component base. The first instance becomes Instance(), keeps itself
// across scene loads and gets OnInit once; a later one (the same object placed in the next scene)
// destroys its own scene object without running Base's creation hook, so it claims and registers
// nothing. The libraries' names for it (the game's and the audio and debug libraries' Singleton<T>,
// the UI library's SingletonUIManager<T>) are this template.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace Engine {

template <class T, class Base = Component>
class KeptSingleton : public Base {
  public:
    // The live instance; nullptr before the first one is created and after it is destroyed (then
    // the next one created takes its place).
    static T* Instance() { return instance_.Get(); }

  protected:
    // Runs once, in the instance that was kept, after Base's creation hook.
    virtual void OnInit() {}

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = self;
            this->Owner().SetSurviveSceneLoads();
            Base::OnCreate();
            OnInit();
        } else if (instance_.Get() != self) {
            Destroy(&this->Owner());
        }
    }

  private:
    static inline Ref<T> instance_;
};

}  // namespace Engine
