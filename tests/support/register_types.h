// The type registration of one test program: every test program defines these two (the programs
// that play the real scenes through support/register_types.cpp, the others in
// tests/<module>/register_types.cpp with their own module's types only).
#pragma once

namespace SlidefallTest {
// Registers the program's classes in the engine's type catalogue (safe to call more than once).
void RegisterAllTypes();
// Creates the start-up objects a HeadlessApp asks for with Options::startupObjects.
void CreateStartupObjects();
}  // namespace SlidefallTest
