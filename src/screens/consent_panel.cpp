/*
 * Both answers run the same animated hide; a tap while the panel is not showing does nothing.
 */
#include "screens/consent_panel.h"

namespace MyGame {

void ConsentPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_policyBtn", _policyBtn);
}

void ConsentPanel::OnClickYes() {
    if (Showing()) Hide(true, nullptr);
}

void ConsentPanel::OnClickNo() {
    if (Showing()) Hide(true, nullptr);
}

}  // namespace MyGame
