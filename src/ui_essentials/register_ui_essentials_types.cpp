/*
 * Registers the show/hide classes and the animators by name, then publishes Enter and Exit as
 * actions that buttons can call.
 */
#include "ui_essentials/register_ui_essentials_types.h"

#include "engine/core/type_catalog.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_actions.h"
#include "ui_essentials/atomic_animator.h"
#include "ui_essentials/panel.h"
#include "ui_essentials/show_hidable.h"
#include "ui_essentials/show_hidable_animator.h"
#include "ui_essentials/ui_manager.h"

namespace Vantrel::Essentials::UI {

// Only the action part is guarded by the flag; a second call repeats the catalogue registrations.
void RegisterUiEssentialsTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    c.Register<ShowHidable, Engine::Component>("ShowHidable");
    c.Register<Panel, ShowHidable, Engine::Component>("Panel");
    c.Register<UIManager, Engine::Component>("UIManager");
    c.Register<AtomicAnimator, IBaseAtomicAnimator, Engine::Component>("AtomicAnimator");
    // The whole chain is spelled out, with the animator interface between the concrete classes and
    // the component base.
    c.Register<ShowHidableAnimator, AtomicAnimator, IBaseAtomicAnimator, Engine::Component>(
        "ShowHidableAnimator");
    // Buttons of any screen show and hide screens by these names; the table keeps every
    // registration, so once is enough.
    static bool actionsDone = false;
    if (actionsDone) return;
    actionsDone = true;
    // Registered on ShowHidable, whose Enter asks for an animated show without a callback and
    // throws if the object is already active.
    Engine::UIActions::Register<ShowHidable>("Enter", &ShowHidable::Enter);
    Engine::UIActions::Register<ShowHidable>("Exit", &ShowHidable::Exit);
}

}  // namespace Vantrel::Essentials::UI
