/*
 * Lists the group's fields for a visitor and keeps an alpha given to SetAlpha within 0 to 1.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace Engine {

void CanvasGroup::Fields(FieldVisitor& f) {
    f("_alpha", _alpha);
    f("_interactable", _interactable);
    f("_blocksRaycasts", _blocksRaycasts);
}

void CanvasGroup::SetAlpha(float a) {
    DrawChanges::Assign(_alpha, std::clamp(a, 0.0f, 1.0f));
}

}  // namespace Engine
