// Registration of the gradient preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/gradient_presets.h"
#include "presets/gradients_presets.h"
#include "presets/preset_type_registration.h"

namespace Vantrel::Presets {

template class Presets<Engine::Gradient>;
template class DirectPresets<Engine::Gradient>;
template class Presets<std::vector<Engine::Gradient>>;
template class DirectPresets<std::vector<Engine::Gradient>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterGradientPresets() {
    RegisterCollection<GradientPresets, Engine::Gradient>("GradientPresets");
    RegisterCollection<GradientsPresets, std::vector<Engine::Gradient>>("GradientsPresets");
}

}  // namespace Vantrel::Presets::Registration
