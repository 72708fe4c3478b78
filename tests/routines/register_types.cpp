// This program's types: the engine's and its module's (and that module's dependencies').
#include "support/register_types.h"

#include "routines/register_routine_types.h"
#include "support/register_engine_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {
    RegisterEngineTypes();
    RegisterRoutineTypes();
}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
