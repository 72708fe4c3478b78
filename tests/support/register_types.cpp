#include "support/register_types.h"

namespace SlidefallTest {
void RegisterAllTypes() {}
}  // namespace SlidefallTest
