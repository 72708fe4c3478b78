// The particle burst on each cell of a breaking shape, textured in the shape's colour. On a board
// the particles stay inside the board's area: they never spill over the next-row strip below it.
#pragma once

#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class BreakEffect : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // Textures the particles with the sprite of shape colour `color` (colour 1 is the first).
    void SetColor(int color);
    Engine::ParticleSystem* Particle() const { return _particle.Get(); }

  protected:
    // Clips the particles to the scene's board, when there is one.
    void OnEnable() override;

  private:
    Engine::Ref<Engine::ParticleSystem> _particle;
    Vantrel::Presets::PresetValue<std::vector<Engine::Ref<Engine::Sprite>>> _colorParticlesInfo{
        "BREAK_COLOR_PARTICLE", {}, true};
};
