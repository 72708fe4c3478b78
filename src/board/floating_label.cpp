#include "board/floating_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"

void FloatingLabel::Fields(Engine::FieldVisitor& f) {
    f("_text", _text);
    f("_shadow", _shadow);
    f("_destroyWhenDone", _destroyWhenDone);
    f("_rim", _rim);
    f("_rimColor", _rimColor);
    f("_pop", _pop);
    f("_rise", _rise);
    f("_time", _time);
}

std::vector<Engine::TextMesh*> FloatingLabel::Copies() const {
    std::vector<Engine::TextMesh*> out;
    for (const Copy& c : copies_)
        if (c.mesh) out.push_back(c.mesh.Get());
    return out;
}

void FloatingLabel::SetText(const std::string& text) {
    if (_text) _text->SetText(text);
    for (Engine::TextMesh* copy : Copies()) copy->SetText(text);
}

// At once, not at the start: the label is drawn in the frame it was made, before it starts.
void FloatingLabel::OnEnable() {
    Component::OnEnable();
    if (!copiesMade_) {
        copiesMade_ = true;
        if (_shadow) copies_.push_back({_shadow, _shadow->GetColor().a});
        MakeRim();
    }
    if (_pop > 0) {
        const float s = Engine::Motion::reduced ? 1 : PopScale();
        transform().SetLocalScale({s, s, 1});
    }
}

void FloatingLabel::OnStart() {
    Component::OnStart();
    start_ = transform().Position();
    if (_text) startAlpha_ = _text->GetColor().a;
}

// Eight copies of the text around it, a rim's width out: the letters keep a dark edge over a
// block of their own colour.
void FloatingLabel::MakeRim() {
    if (_rim <= 0 || !_text) return;
    constexpr float d = 0.7071f;
    const Engine::Vector2 around[] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                      {d, d}, {d, -d}, {-d, d}, {-d, -d}};
    for (Engine::Vector2 dir : around) {
        Engine::SceneObject* o = Engine::World::Current().CreateObject("Rim", &transform());
        o->transform().SetLocalPosition({dir.x * _rim, dir.y * _rim, 0});
        auto* rim = o->AddComponent<Engine::TextMesh>();
        rim->SetFont(_text->GetFont());
        rim->SetCharacterSize(_text->CharacterSize());
        rim->SetAlignment(_text->Alignment());
        rim->SetSortingOrder(_text->SortingOrder() - 1);
        rim->SetColor(_rimColor);
        rim->SetText(_text->GetText());
        copies_.push_back({rim, _rimColor.a});
    }
}

// From 60 % of its size up past it by _pop in the first 40 % of the pop, then back to its own
// size, each leg eased.
float FloatingLabel::PopScale() const {
    const float u = std::clamp(age_ / PopTime, 0.0f, 1.0f);
    auto ease = [](float t) { return t * t * (3 - 2 * t); };
    if (u < 0.4f) return 0.6f + (0.4f + _pop) * ease(u / 0.4f);
    return 1 + _pop * (1 - ease((u - 0.4f) / 0.6f));
}

void FloatingLabel::OnUpdate() {
    Component::OnUpdate();
    age_ += Engine::Time::deltaTime;
    const float time = std::max(0.01f, _time.Value());
    const float u = std::clamp(age_ / time, 0.0f, 1.0f);
    // Quick at first and settling, as if thrown up; it stays readable for the first half.
    const float eased = 1 - (1 - u) * (1 - u);
    const float rise = Engine::Motion::reduced ? 0 : _rise.Value() * eased;
    transform().SetPosition({start_.x, start_.y + rise, start_.z});
    if (_pop > 0) {
        const float s = Engine::Motion::reduced ? 1 : PopScale();
        transform().SetLocalScale({s, s, 1});
    }
    const float fade = u < 0.5f ? 1 : 1 - (u - 0.5f) / 0.5f;
    if (_text) {
        Engine::Color c = _text->GetColor();
        c.a = startAlpha_ * fade;
        _text->SetColor(c);
    }
    for (Copy& copy : copies_) {
        if (!copy.mesh) continue;
        if (_text && copy.mesh->GetText() != _text->GetText()) copy.mesh->SetText(_text->GetText());
        Engine::Color c = copy.mesh->GetColor();
        c.a = copy.alpha * fade;
        copy.mesh->SetColor(c);
    }
    if (u >= 1 && _destroyWhenDone) Engine::Destroy(&Owner());
}
