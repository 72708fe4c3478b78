// Registration of the colour preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/color_presets.h"
#include "presets/colors_presets.h"
#include "presets/preset_type_registration.h"

namespace Vantrel::Presets {

template class Presets<Engine::Color>;
template class DirectPresets<Engine::Color>;
template class Presets<std::vector<Engine::Color>>;
template class DirectPresets<std::vector<Engine::Color>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterColourPresets() {
    RegisterCollection<ColorPresets, Engine::Color>("ColorPresets");
    RegisterCollection<ColorsPresets, std::vector<Engine::Color>>("ColorsPresets");
}

}  // namespace Vantrel::Presets::Registration
