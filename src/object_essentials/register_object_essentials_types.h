// Registers the object-essentials record classes in the engine's type catalogue.
#pragma once

namespace Vantrel::ObjectEssentials {

// Value records, the registry, events, commands and queries; safe to call more than once.
void RegisterObjectEssentialsTypes();

}  // namespace Vantrel::ObjectEssentials
