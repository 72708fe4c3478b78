/*
 * Lays copies of a dash template along the object's local y axis and turns the object onto a line.
 * Show and Hide both stop the running routines first, so a cascade and a fade do not write to the
 * same dashes together. Once _tiles has entries they are reused, and a later change of length or
 * template does not rebuild them.
 */
#include "game/axis_line_effect.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "routines/simple_routine.h"

using Engine::Color;
using Engine::Ref;
using Engine::Routine;
using Engine::SpriteRenderer;

namespace {
constexpr Color kFlash{0, 1, 1, 1};
constexpr Color kFlashClear{0, 1, 1, 0};
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void AxisLineEffect::Fields(Engine::FieldVisitor& f) {
    f("_tileTemplate", _tileTemplate);
    f("_lineAndSpacing", _lineAndSpacing);
    f("_lineLength", _lineLength);
    f("_thickness", _thickness);
    f("_tiles", _tiles);
    f("_line", _line);
    f("_color", _color);
}

void AxisLineEffect::SetColor(Color color) {
    _color = color;
    for (const auto& tile : _tiles)
        if (tile) tile->SetColor(color);
}

void AxisLineEffect::SetLine(const ::Line& line) {
    _line = line;
    if (line.IsVertical)
        transform().SetPosition({line.XVertical, 0, 0});
    else
        transform().SetPosition({0, line.C, 0});
    const float angle = line.IsVertical ? 90 : std::atan(line.M()) * kRadToDeg;
    // The dashes run along local y, so 90 degrees come off the line's angle: a horizontal line
    // turns the object by -90, a vertical one leaves it unturned.
    transform().SetRotation(Engine::Quaternion::Euler(0, 0, angle - 90));
}

void AxisLineEffect::SetLine() {
    ::Line line;
    line.SetM(0);
    line.C = -2;
    line.IsVertical = false;
    SetLine(line);
}

void AxisLineEffect::CreateTiles() {
    const float length = _lineAndSpacing.x;
    const float p = _lineAndSpacing.x + _lineAndSpacing.y;
    // One step is a dash plus its gap: 0.3 and 0.3 on a line of 15 give 25 dashes, centred from
    // -7.5 to 6.9.
    const float count = std::ceil(_lineLength / p);
    // A zero step makes the count infinite or NaN, which must not reach the cast to int. No dashes
    // are made then, and the next Show tries again.
    if (!std::isfinite(count) || count <= 0 || !_tileTemplate) return;
    const int n = static_cast<int>(count);
    for (int i = 0; i < n; ++i) {
        SpriteRenderer* tile = Engine::Instantiate(_tileTemplate.Get(), &transform());
        if (!tile) continue;
        Engine::Transform& t = tile->transform();
        t.SetLocalPosition({0, p * static_cast<float>(i) - p * static_cast<float>(n) * 0.5f, 0});
        t.SetLocalRotation(Engine::Quaternion::Identity());
        // The drawn size is (thickness, dash length) whatever the dash sprite's own size.
        Engine::Vector2 own{1, 1};
        if (Engine::Sprite* sprite = tile->GetSprite()) own = sprite->WorldSize();
        if (own.x <= 0 || own.y <= 0) own = {1, 1};
        t.SetLocalScale({_thickness / own.x, length / own.y, 1});
        _tiles.emplace_back(tile);
    }
}

void AxisLineEffect::Show() {
    StopAllRoutines();
    if (_tiles.empty()) CreateTiles();
    Owner().SetActive(true);
    StartRoutine(ShowRoutine());
}

Routine AxisLineEffect::ShowRoutine() {
    for (const auto& tile : _tiles)
        if (tile) tile->SetColor(kFlashClear);
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const Ref<SpriteRenderer> tile = _tiles[i];
        if (tile) {
            std::vector<Routine> steps;
            steps.push_back(ColorLerb(tile, kFlash, 20));
            // The settling colour is copied here, so a SetColor during the cascade does not change
            // the target of dashes already started.
            steps.push_back(ColorLerb(tile, _color, 15));
            // Not awaited: each dash runs its own flash and settle while the loop moves on after
            // 0.01 seconds, so neighbours overlap.
            StartRoutine(SimpleRoutine::MergeSequence(std::move(steps), nullptr, 0));
        }
        co_await Engine::WaitSeconds(0.01f);
    }
}

Routine AxisLineEffect::ColorLerb(Ref<SpriteRenderer> renderer, Color target, float speed) {
    if (!renderer) co_return;
    const Color start = renderer->GetColor();
    // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
    SimpleRoutine::FloatAction blend = [renderer, start, target](float v) {
        if (renderer) renderer->SetColor(Color::Lerp(start, target, Engine::Mathf::Clamp01(v)));
    };
    // The range goes on to 1.1 and the blend clamps it, so values from 1 upwards hold the target
    // colour.
    co_await SimpleRoutine::LerpNormalizedRoutine(std::move(blend), nullptr, speed, 0, 1.1f);
}

void AxisLineEffect::Hide(std::function<void()> completed) {
    StopAllRoutines();
    // A hidden effect cannot host the fade; it is already off, so only the callback is left.
    if (!Owner().ActiveInHierarchy()) {
        if (completed) completed();
        return;
    }
    Ref<AxisLineEffect> self(this);
    // The object is switched off before the callback runs, so a callback that calls Show again is
    // not undone.
    StartRoutine(SimpleRoutine::WrapRoutine(HideRoutine(), [self, completed] {
        if (self) self->Owner().SetActive(false);
        if (completed) completed();
    }));
}

Routine AxisLineEffect::HideRoutine() {
    std::vector<Color> from;
    from.reserve(_tiles.size());
    // A missing tile still gets an entry, which keeps the colours and the tiles on the same index.
    for (const auto& tile : _tiles) from.push_back(tile ? tile->GetColor() : Color::Clear());
    std::vector<Ref<SpriteRenderer>> tiles = _tiles;
    // Named before the co_await: see the lambda hazard in engine/routine/routine.h.
    SimpleRoutine::FloatAction fade = [tiles, from](float v) {
        const float k = Engine::Mathf::Clamp01(v);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (!tiles[i]) continue;
            Color c = from[i];
            // Only alpha changes, starting from the dash's own value: one caught at 0.6 is at 0.3
            // when k is 0.5.
            c.a = from[i].a + (0 - from[i].a) * k;
            tiles[i]->SetColor(c);
        }
    };
    co_await SimpleRoutine::LerpNormalizedRoutine(std::move(fade), nullptr, 5, 0, 1.1f);
}
