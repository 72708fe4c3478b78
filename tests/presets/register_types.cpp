// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "presets/register_presets_types.h"
#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    Vantrel::Presets::RegisterPresetsTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
