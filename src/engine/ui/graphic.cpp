/*
 * Lists a graphic's fields for a visitor, leaving out stateTint_, and mixes the colour it draws
 * with.
 */
#include "engine/ui/graphic.h"

namespace Engine {

void Graphic::Fields(FieldVisitor& f) {
    f("_color", _color);
    f("_raycastTarget", _raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = _color * stateTint_;
    c.a *= groupAlpha;
    return c;
}

}  // namespace Engine
