// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "support/register_engine_types.h"
#include "ui_essentials/register_ui_essentials_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    Vantrel::Essentials::UI::RegisterUiEssentialsTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
