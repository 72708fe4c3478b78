// Registration of the colour and gradient preset collections: kept in a unit of its own because
// each collection class, declared instantiated elsewhere, is instantiated here once with its
// reader, writer and cloner.
#include "presets/color_presets.h"
#include "presets/colors_presets.h"
#include "presets/gradient_presets.h"
#include "presets/gradients_presets.h"
#include "presets/preset_type_registration.h"

namespace Vantrel::Presets {

template class Presets<Engine::Color>;
template class DirectPresets<Engine::Color>;
template class Presets<std::vector<Engine::Color>>;
template class DirectPresets<std::vector<Engine::Color>>;
template class Presets<Engine::Gradient>;
template class DirectPresets<Engine::Gradient>;
template class Presets<std::vector<Engine::Gradient>>;
template class DirectPresets<std::vector<Engine::Gradient>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterColourPresets() {
    RegisterCollection<ColorPresets, Engine::Color>("ColorPresets");
    RegisterCollection<ColorsPresets, std::vector<Engine::Color>>("ColorsPresets");
    RegisterCollection<GradientPresets, Engine::Gradient>("GradientPresets");
    RegisterCollection<GradientsPresets, std::vector<Engine::Gradient>>("GradientsPresets");
}

}  // namespace Vantrel::Presets::Registration
