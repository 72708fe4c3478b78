/*
 * Sets the local scale to the wanted size divided by the sprite's own, at creation and again
 * whenever an update finds a different sprite.
 */
#include "game/sprite_render_re_sizer.h"

void SpriteRenderReSizer::Fields(Engine::FieldVisitor& f) {
    f("_worldRelSize", _worldRelSize);
}

void SpriteRenderReSizer::OnCreate() {
    Component::OnCreate();
    _spriteRenderer = GetComponent<Engine::SpriteRenderer>();
    if (_spriteRenderer) _lastSprite = _spriteRenderer->GetSprite();
    RefreshSize();
}

void SpriteRenderReSizer::OnUpdate() {
    Component::OnUpdate();
    if (!_spriteRenderer) return;
    Engine::Sprite* sprite = _spriteRenderer->GetSprite();
    if (sprite == _lastSprite.Get()) return;
    RefreshSize();
    _lastSprite = sprite;
}

void SpriteRenderReSizer::RefreshSize() {
    Engine::Sprite* sprite = _spriteRenderer ? _spriteRenderer->GetSprite() : nullptr;
    if (!sprite) return;
    const Engine::Vector2 bounds = sprite->WorldSize();
    if (bounds.x <= 0 || bounds.y <= 0) return;
    // A sprite of 2 by 4 units with a wanted size of 1 by 1 gets scale 0.5 by 0.25, so proportions
    // may change.
    transform().SetLocalScale({_worldRelSize.x / bounds.x, _worldRelSize.y / bounds.y, 1});
}
