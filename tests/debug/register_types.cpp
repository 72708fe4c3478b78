// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "debug/register_debug_types.h"
#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    Vantrel::DDebug::RegisterDebugTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
