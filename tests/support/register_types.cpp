#include "support/register_types.h"

#include "app/register_all_types.h"

namespace SlidefallTest {
// The same list the game uses (src/app/register_all_types.cpp): add new modules there.
void RegisterAllTypes() {
    Slidefall::RegisterAllTypes();
}
void CreateStartupObjects() {
    Slidefall::CreateStartupObjects();
}
}  // namespace SlidefallTest
