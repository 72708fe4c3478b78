// The demo scene's one behaviour: its object circles its start point, driven by a Routine.
#pragma once

#include "engine/scene/component.h"

namespace Slidefall {

class DemoOrbit : public Engine::Component {
  public:
    float _radius = 1;
    float _period = 3;  // seconds per turn
    float _phase = 0;   // turns
    void Fields(Engine::FieldVisitor& f) override {
        f("_radius", _radius);
        f("_period", _period);
        f("_phase", _phase);
    }

  protected:
    void OnStart() override;

  private:
    static Engine::Routine Orbit(Engine::Ref<DemoOrbit> self, Engine::Vector3 centre);
};

}  // namespace Slidefall
