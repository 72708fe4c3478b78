// This program runs the slidefall executable and loads no types of its own.
#include "support/register_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {}
void CreateStartupObjects() {}
}  // namespace SlidefallTest
