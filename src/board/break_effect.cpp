/*
 * Prepares a particle system for a burst: enabling the component confines the particles to the
 * board's rectangle, and choosing a colour swaps the texture.
 */
#include "board/break_effect.h"

#include <fmt/format.h>

#include "board/board.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

void BreakEffect::Fields(Engine::FieldVisitor& f) {
    f("_particle", _particle);
    f("_colorParticlesInfo", _colorParticlesInfo);
}

void BreakEffect::OnEnable() {
    Engine::Component::OnEnable();
    Board* board = Engine::World::Current().FindObjectOfType<Board>();
    if (!board || !_particle) return;
    // The rectangle is taken once per enable, so a later move of the board is not followed. A 6 by
    // 8 board centred on (0, 0) gives (-3, -4) to (3, 4).
    const Engine::Vector3 centre = board->transform().Position();
    const Engine::Vector2 half = board->ActiveSizeInWorld() * 0.5f;
    _particle->SetClipArea({centre.x - half.x, centre.y - half.y},
                           {centre.x + half.x, centre.y + half.y});
}

void BreakEffect::SetColor(int color) {
    const auto sprites = _colorParticlesInfo.Value();
    const int index = color - 1;
    // The size is cast before subtracting, so an empty list gives -1 and not a huge unsigned
    // number.
    if (index > static_cast<int>(sprites.size()) - 1 || index < 0) {
        // The burst keeps the template's own texture; the break itself goes on.
        Engine::Log::Error(fmt::format("Color Out of Range:{}", index));
        return;
    }
    if (_particle) _particle->SetTexture(sprites[static_cast<std::size_t>(index)].Get());
}
