// Registers the UI essentials classes with the type catalogue (called once by each program).
#pragma once

namespace Vantrel::Essentials::UI {

// Registers ShowHidable, Panel, UIManager and the animators.
void RegisterUiEssentialsTypes();

}  // namespace Vantrel::Essentials::UI
