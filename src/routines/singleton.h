// Singleton<T>: a component of which one instance lives at a time. The first one becomes Instance,
// survives scene loads and gets OnInit; any later one removes its own object.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

template <class T>
class Singleton : public Engine::Component {
  public:
    // The live instance; reads empty before the first one is created and after it is destroyed
    // (then the next one created takes its place).
    static inline Engine::Ref<T> Instance;

  protected:
    // Runs once, on the instance that became Instance.
    virtual void OnInit() {}

    void OnCreate() override {
        Engine::Component::OnCreate();
        T* self = static_cast<T*>(this);
        if (!Instance) {
            Instance = self;
            Owner().SetSurviveSceneLoads();
            OnInit();
        } else if (Instance.Get() != self) {
            Engine::Destroy(&Owner());
        }
    }
};
