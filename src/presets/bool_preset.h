// Switches its own scene object, or one behaviour component, on or off by a bool preset.
#pragma once

#include "presets/preset.h"

namespace Vantrel::Presets {

class BoolPreset final : public Preset<bool> {
  public:
    // What the value switches.
    enum class Target {
        SceneObject = 0,  // this component's own scene object
        Behavior = 1,     // the component `_behaviour`
    };

    void Fields(Engine::FieldVisitor& f) override;
    Target GetTargetKind() const { return _target; }
    void SetTargetKind(Target t) { _target = t; }
    Engine::Component* Behaviour() const { return _behaviour.Get(); }
    void SetBehaviour(Engine::Component* c) { _behaviour = c; }

  protected:
    void OnSetValue(const bool& value) override;

  private:
    Target _target = Target::SceneObject;
    Engine::Ref<Engine::Component> _behaviour;
};

}  // namespace Vantrel::Presets
