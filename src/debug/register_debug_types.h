// Registers the debug logger's classes in the engine's type catalogue.
#pragma once

namespace Vantrel::DDebug {

// The outputs, their settings asset and the toast component; safe to call more than once.
void RegisterDebugTypes();

}  // namespace Vantrel::DDebug
