// Registers every module's classes in the engine's type catalogue (once per process).
#pragma once

namespace SlidefallTest {
void RegisterAllTypes();
}
