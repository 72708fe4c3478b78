// This program's types: the engine's own.
#include "support/register_types.h"

#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
