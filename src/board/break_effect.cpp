#include "board/break_effect.h"

#include <fmt/format.h>

#include "engine/core/log.h"

void BreakEffect::Fields(Engine::FieldVisitor& f) {
    f("_particle", _particle);
    f("_colorParticlesInfo", _colorParticlesInfo);
}

void BreakEffect::SetColor(int color) {
    const auto sprites = _colorParticlesInfo.Value();
    const int index = color - 1;
    if (index > static_cast<int>(sprites.size()) - 1 || index < 0) {
        // The burst keeps the template's own texture; the break itself goes on.
        Engine::Log::Error(fmt::format("Color Out of Range:{}", index));
        return;
    }
    if (_particle) _particle->SetTexture(sprites[static_cast<std::size_t>(index)].Get());
}
