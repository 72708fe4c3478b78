// A UI picture: a sprite (or a plain colour without one) stretched over the rectangle, 9-sliced
// when the sprite has a border, and cut by a fill amount for progress bars.
#pragma once

#include "engine/core/draw_changes.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

class Image final : public Graphic {
  public:
    enum class FillMethod { Horizontal = 0, Vertical = 1 };

    void Fields(FieldVisitor& f) override;

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* s) { DrawChanges::Assign(_sprite, s); }
    // 0..1; the part of the image shown, from the fill origin.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { DrawChanges::Assign(_fillMethod, m); }
    // 0: fill from the left / bottom, 1: from the right / top.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { DrawChanges::Assign(_fillOrigin, origin); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { DrawChanges::Assign(_preserveAspect, on); }

    void DrawUI(const UIDrawContext& ctx) override;

  private:
    Ref<Sprite> _sprite;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _preserveAspect = false;
};

}  // namespace Engine
