// Registers the start-up list's class in the engine's type catalogue.
#pragma once

namespace Vantrel::Essentials::Infos {

// InitializeOnLoadObjects; safe to call more than once.
void RegisterStartupTypes();

}  // namespace Vantrel::Essentials::Infos
