#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/draw_list.h"

namespace Engine {

void Image::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f("_sprite", _sprite);
    f("_fillAmount", _fillAmount);
    f("_fillMethod", _fillMethod);
    f("_fillOrigin", _fillOrigin);
    f("_preserveAspect", _preserveAspect);
}

void Image::SetFillAmount(float amount) {
    DrawChanges::Assign(_fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

namespace {

// Nine quads: borders keep their size (in canvas units = sprite pixels), the middle stretches.
void DrawSliced(const UIDrawContext& ctx, Sprite& s, Color c, float x, float y, float w, float h) {
    const SpriteBorder& b = s.Border();
    float l = b.left * ctx.scale, r = b.right * ctx.scale, t = b.top * ctx.scale,
          bo = b.bottom * ctx.scale;
    // A rectangle smaller than its borders shrinks them evenly instead of overlapping them.
    if (l + r > w && l + r > 0) {
        const float k = w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + bo > h && t + bo > 0) {
        const float k = h / (t + bo);
        t *= k;
        bo *= k;
    }
    const float tw = static_cast<float>(s.Width()), th = static_cast<float>(s.Height());
    // The cuts sit on whole device pixels and each is shared by the two pieces beside it. With
    // fractional edges the device rounds every piece on its own, which leaves one-pixel gaps or
    // overlaps between them: dark lines on a scaled window, bright ones while the alpha is below
    // one (the overlap is blended twice).
    float xs[4] = {x, x + l, x + w - r, x + w};
    float ys[4] = {y, y + t, y + h - bo, y + h};
    for (int i = 0; i < 4; ++i) {
        xs[i] = std::round(xs[i]);
        ys[i] = std::round(ys[i]);
    }
    const float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
    const float vs[4] = {0, b.top / th, 1 - b.bottom / th, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const float pw = xs[i + 1] - xs[i], ph = ys[j + 1] - ys[j];
            if (pw <= 0 || ph <= 0) continue;
            ctx.out.AddRect(&s.GetTexture(), xs[i], ys[j], pw, ph, c, {us[i], vs[j]},
                            {us[i + 1], vs[j + 1]});
        }
}

}  // namespace

void Image::DrawUI(const UIDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0 || _fillAmount <= 0) return;
    Sprite* s = _sprite.Get();
    float x = ctx.x, y = ctx.y, w = ctx.w, h = ctx.h;
    if (s && _preserveAspect && s->Width() > 0 && s->Height() > 0) {
        const float aspect = static_cast<float>(s->Width()) / s->Height();
        if (w / h > aspect) {
            const float nw = h * aspect;
            x += (w - nw) / 2;
            w = nw;
        } else {
            const float nh = w / aspect;
            y += (h - nh) / 2;
            h = nh;
        }
    }
    if (s && s->Border().Any() && _fillAmount >= 1) {
        DrawSliced(ctx, *s, c, x, y, w, h);
        return;
    }
    Vector2 uv0{0, 0}, uv1{1, 1};
    if (_fillAmount < 1) {
        const float f = _fillAmount;
        if (_fillMethod == FillMethod::Horizontal) {
            if (_fillOrigin == 0) {
                uv1.x = f;
            } else {
                x += w * (1 - f);
                uv0.x = 1 - f;
            }
            w *= f;
        } else {
            // Device y grows downwards: filling from the bottom keeps the lower part.
            if (_fillOrigin == 0) {
                y += h * (1 - f);
                uv0.y = 1 - f;
            } else {
                uv1.y = f;
            }
            h *= f;
        }
    }
    ctx.out.AddRect(s ? &s->GetTexture() : nullptr, x, y, w, h, c, uv0, uv1);
}

}  // namespace Engine
