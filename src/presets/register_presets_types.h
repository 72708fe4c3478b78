// Registers the presets library's classes (collections, data assets, preset components) in the
// engine's type catalogue.
#pragma once

namespace Vantrel::Presets {

// Registers every class of the library; safe to call more than once.
void RegisterPresetsTypes();

}  // namespace Vantrel::Presets
