/*
 * Turns a colour, a size and the board's measures into a visible bar, then animates, clips and
 * breaks it. Init has to come first, because the overlays, the bursts and the choice of glow work
 * from the size, spacing and rainbow flag it stores. ComboAnim picks one of two fades, and both
 * hand a callback to ComboAnimNormalized, which supplies the timing. Bursts and overlays step by
 * the cell pitch in world space, while the hit box and the picture are laid out in local units.
 */
#include "board/shape.h"

#include <cmath>

#include "board/break_effect.h"
#include "board/shape_infos.h"
#include "engine/core/motion.h"
#include "engine/math/mathf.h"
#include "engine/scene/world.h"
#include "routines/simple_routine.h"

using Engine::Routine;

// Visits only the template, renderer and preset members; colour, size, coordinate and overlays are
// run-time state and are not listed.
void Shape::Fields(Engine::FieldVisitor& f) {
    f("_comboEffectTemplate", _comboEffectTemplate);
    f("_renderer", _renderer);
    f("_defaultBreakEffect", _defaultBreakEffect);
    f("_rainbowCycleCount", _rainbowCycleCount);
    f("_rainbowCycleDelay", _rainbowCycleDelay);
    f("_rainbowMinAlpha", _rainbowMinAlpha);
    f("_rainbowCycleTime", _rainbowCycleTime);
    f("_rainbowCycleCurve", _rainbowCycleCurve);
}

Engine::Sprite* Shape::GetSprite(int color, int size) {
    const ShapeInfos* catalogue = ShapeInfos::Default();
    return catalogue ? ShapeInfosExtensions::Get(catalogue->Items(), color, size) : nullptr;
}

Engine::BoxCollider2D* Shape::Collider() {
    if (!_collider) _collider = GetComponent<Engine::BoxCollider2D>();
    return _collider.Get();
}

// The measures are stored before Cells() is used, since Cells() reads them. Without a catalogue
// the shape gets no sprite and does not count as a rainbow shape.
void Shape::Init(InitParams data) {
    if (initialized_) return;
    color_ = data.ShapeInfo.color;
    size_ = data.ShapeInfo.size;
    const ShapeInfos* catalogue = ShapeInfos::Default();
    isComboShape_ = catalogue && color_ == catalogue->ComboColor();
    tileSize_ = data.TileSize;
    spacing_ = data.Spacing;
    if (_renderer) _renderer->SetSprite(GetSprite(color_, size_));
    // In the shape's local frame one unit is one tile: the picture and the box stretch over the
    // cells and the gaps between them, centred on the middle of the span.
    const BoxGrid cells = Cells();
    // Converts world lengths to local ones: with a tile size of 0.5, a world span of 1.1 becomes
    // 2.2 local units. A tile size of 0 falls back to 1 to avoid dividing by zero.
    const float local = tileSize_ > 0 ? 1 / tileSize_ : 1;
    if (Engine::BoxCollider2D* box = Collider()) {
        box->size = {cells.Span(size_) * local, 1};
        box->offset = {cells.SpanCentre(size_) * local, 0};
    }
    transform().SetLocalScale({tileSize_, tileSize_, tileSize_});
    if (_renderer) LayPictureOverCells(_renderer->transform(), cells, size_);
    initialized_ = true;
}

void Shape::LayPictureOverCells(Engine::Transform& picture, const BoxGrid& cells, int count) {
    if (cells.TileSize() <= 0 || count <= 0) return;
    const float local = 1 / cells.TileSize();
    picture.SetLocalPosition({cells.SpanCentre(count) * local, 0, 0});
    // The picture is drawn `count` tiles wide; it grows by the gaps between them.
    const Engine::Vector3 scale = picture.LocalScale();
    // The stretch multiplies the scale the picture already has, so a second call on the same
    // picture would widen it again; Init's early return prevents that for a shape's own picture.
    picture.SetLocalScale(
        {scale.x * cells.Span(count) * local / static_cast<float>(count), scale.y, scale.z});
}

void Shape::SetOpacity(float alpha) {
    if (!_renderer) return;
    Engine::Color c = _renderer->GetColor();
    c.a = alpha;
    _renderer->SetColor(c);
}

// The shape's position is its first cell's centre, so with x = 2, pitch 1.1 and size 3 the bursts
// appear at 2, 3.1 and 4.2. A null effect skips the bursts but still destroys the shape.
void Shape::Break(BreakEffect* effect) {
    if (effect) {
        const Engine::Vector3 origin = transform().Position();
        const float pitch = Cells().Pitch();
        for (int i = 0; i < size_; ++i) {
            BreakEffect* e = Engine::Instantiate(
                effect, origin + Engine::Vector3(pitch * static_cast<float>(i), 0, 0),
                Engine::Quaternion::Identity());
            if (e) e->SetColor(color_);
        }
    }
    Engine::Destroy(&Owner());
}

void Shape::Break() {
    Break(_defaultBreakEffect.Get());
}

Routine Shape::ComboAnim() {
    // The rainbow's pulse is the one effect that flashes: reduced motion leaves it out.
    if (Engine::Motion::reduced) co_return;
    if (isComboShape_)
        co_await ComboShapeComboAnim();
    else
        co_await NormalShapeComboAnim();
}

Routine Shape::NormalShapeComboAnim() {
    const float m = _rainbowMinAlpha.Value();
    // The callback holds a Ref and tests it on each call, because the shape can be broken while
    // the fade is still running.
    Engine::Ref<Shape> self(this);
    auto f = [self, m](float n) {
        // Runs from opaque at n = 0 to the minimum alpha at n = 1: with m = 0.4, n = 0.5 gives
        // 0.7.
        if (self) self->SetOpacity(1 + Engine::Mathf::Clamp01(n) * (m - 1));
    };
    co_await ComboAnimNormalized(f, static_cast<int>(std::trunc(_rainbowCycleCount.Value())),
                                 _rainbowCycleTime.Value() * 0.5f, _rainbowCycleDelay.Value());
}

Routine Shape::ComboShapeComboAnim() {
    // The overlays must exist before the fade starts, as the callback walks the shape's overlay
    // list.
    AddComboRendererIfNeed();
    const float m = _rainbowMinAlpha.Value();
    Engine::Ref<Shape> self(this);
    auto f = [self, m](float n) {
        if (!self) return;
        // The opposite direction to an ordinary shape: the overlays start at the minimum alpha and
        // reach 1 at n = 1.
        const float alpha = m + (1 - m) * Engine::Mathf::Clamp01(n);
        for (const auto& r : self->_comboRenderers) {
            if (!r) continue;
            Engine::Color c = r->GetColor();
            c.a = alpha;
            r->SetColor(c);
        }
    };
    co_await ComboAnimNormalized(f, static_cast<int>(std::trunc(_rainbowCycleCount.Value())),
                                 _rainbowCycleTime.Value() * 0.5f, _rainbowCycleDelay.Value());
}

Routine Shape::ComboAnimNormalized(std::function<void(float)> f, int count, float half,
                                   float delay) {
    // The curve is copied first, so the loop uses only locals and parameters and reads no member
    // after a suspension. One cycle is two moves of `half` seconds and a pause; a count of 0 or
    // less plays nothing.
    const Engine::AnimationCurve curve = _rainbowCycleCurve.Value();
    for (int i = 0; i < count; ++i) {
        co_await SimpleRoutine::MoveTowardsRoutine(curve, f, nullptr, half, false);
        co_await SimpleRoutine::MoveTowardsRoutine(curve, f, nullptr, half, true);
        co_await Engine::WaitSeconds(Engine::Motion::Duration(delay));
    }
}

void Shape::SetClipBelow(std::optional<float> y) {
    if (_renderer) _renderer->SetClipBelow(y);
    for (const auto& r : _comboRenderers)
        if (r) r->SetClipBelow(y);
}

void Shape::AddComboRendererIfNeed() {
    // A filled list means an earlier glow already made the overlays, so they are reused rather
    // than stacked.
    if (!_comboRenderers.empty() || !isComboShape_ || !_comboEffectTemplate) return;
    const Engine::Vector3 origin = transform().Position();
    const float pitch = Cells().Pitch(), half = spacing_ / 2;
    for (int i = 0; i < size_; ++i) {
        auto* overlay = Engine::Instantiate(_comboEffectTemplate.Get(), std::nullopt, std::nullopt,
                                            &transform());
        if (!overlay) continue;
        // One overlay per cell; inner ones reach half-way into the gaps beside them, so together
        // they cover the shape's whole span without overlapping.
        const float left = i > 0 ? half : 0, right = i < size_ - 1 ? half : 0;
        // With tile 1, spacing 0.2 and size 3, the widths are 1.1, 1.2 and 1.1, together 3.4. The
        // end overlays shift by 0.05 towards the middle, because each grows on one side only.
        Engine::Transform& t = overlay->transform();
        t.SetPosition(origin +
                      Engine::Vector3(pitch * static_cast<float>(i) + (right - left) / 2, 0, 0));
        if (tileSize_ > 0) {
            const Engine::Vector3 scale = t.LocalScale();
            t.SetLocalScale({scale.x * (tileSize_ + left + right) / tileSize_, scale.y, scale.z});
        }
        _comboRenderers.emplace_back(overlay);
    }
}
