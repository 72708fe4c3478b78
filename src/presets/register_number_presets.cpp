// Registration of the switch and number preset collections, and the one instantiation of each of
// their classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/bool_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/value_presets.h"

namespace Vantrel::Presets {

template class Presets<bool>;
template class DirectPresets<bool>;
template class Presets<float>;
template class DirectPresets<float>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterNumberPresets() {
    RegisterCollection<BoolPresets, bool>("BoolPresets");
    RegisterCollection<ValuePresets, float>("ValuePresets");
}

}  // namespace Vantrel::Presets::Registration
