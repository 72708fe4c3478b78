/*
 * Animates a label from values captured at start: each update turns its age into a progress from 0
 * to 1, then derives height and opacity from that.
 */
#include "board/floating_label.h"

#include <algorithm>
#include <cmath>

#include "board/motion.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

void FloatingLabel::Fields(Engine::FieldVisitor& f) {
    f("_text", _text);
    f("_shadow", _shadow);
    f("_destroyWhenDone", _destroyWhenDone);
    f("_rise", _rise);
    f("_time", _time);
}

void FloatingLabel::OnStart() {
    Component::OnStart();
    start_ = transform().Position();
    if (_text) startAlpha_ = _text->GetColor().a;
    if (_shadow) shadowAlpha_ = _shadow->GetColor().a;
}

void FloatingLabel::OnUpdate() {
    Component::OnUpdate();
    age_ += Engine::Time::deltaTime;
    // The floor keeps a zero or negative preset from breaking the division below.
    const float time = std::max(0.01f, _time.Value());
    const float u = std::clamp(age_ / time, 0.0f, 1.0f);
    // Quick at first and settling, as if thrown up; it stays readable for the first half.
    const float eased = 1 - (1 - u) * (1 - u);
    const float rise = Motion::Reduced() ? 0 : _rise.Value() * eased;
    // Height is computed from the start position, not added up, so frame rate does not alter the
    // path. At progress 0.75 the label has 0.9375 of its rise and half of its opacity.
    transform().SetPosition({start_.x, start_.y + rise, start_.z});
    const float fade = u < 0.5f ? 1 : 1 - (u - 0.5f) / 0.5f;
    if (_text) {
        Engine::Color c = _text->GetColor();
        c.a = startAlpha_ * fade;
        _text->SetColor(c);
    }
    if (_shadow) {
        if (_text && _shadow->GetText() != _text->GetText()) _shadow->SetText(_text->GetText());
        Engine::Color c = _shadow->GetColor();
        c.a = shadowAlpha_ * fade;
        _shadow->SetColor(c);
    }
    // This comes last, after the fully faded state has been written.
    if (u >= 1 && _destroyWhenDone) Engine::Destroy(&Owner());
}
