/*
 * Adds the UI component classes to the shared TypeCatalog, each under the string name by which
 * scene data can refer to it.
 */
#include "engine/ui/register_ui_types.h"

#include "engine/core/type_catalog.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/state_animator.h"
#include "engine/ui/text.h"

namespace Engine {

void RegisterUITypes() {
    TypeCatalog& c = TypeCatalog::Instance();
    c.Register<Canvas, Component>("Canvas");
    c.Register<RectTransform, Component>("RectTransform");
    c.Register<CanvasGroup, Component>("CanvasGroup");
    // Graphic is abstract; the drawn classes below list it ahead of Component, so their entries
    // carry the whole chain from nearest base to root.
    c.Register<Graphic, Component>("Graphic");
    c.Register<Image, Graphic, Component>("Image");
    c.Register<Text, Graphic, Component>("Text");
    c.Register<RichText, Graphic, Component>("RichText");
    c.Register<Button, Component>("Button");
    c.Register<StateAnimator, Component>("StateAnimator");
}

}  // namespace Engine
