#include "board/points_feedback.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/scene/world.h"

void PointsFeedback::Fields(Engine::FieldVisitor& f) {
    f("_text", _text);
    f("_lifeTime", _lifeTime);
    f("_value", _value);
}

void PointsFeedback::OnCreate() {
    Component::OnCreate();
    Engine::Destroy(&Owner(), _lifeTime);
}

void PointsFeedback::SetValue(int v) {
    // The magnitude is taken in 64 bits so the most negative int still prints its digits.
    const long long magnitude = std::llabs(static_cast<long long>(v));
    if (_text) _text->SetText(v > 0 ? fmt::format("+{}", v) : fmt::format("-{}", magnitude));
    _value = v;
}
