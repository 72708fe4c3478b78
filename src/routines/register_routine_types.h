// Registers the routine utilities' components in the engine's type catalogue.
#pragma once

// Called once by the app, the simulator and the test main before anything is loaded.
void RegisterRoutineTypes();
