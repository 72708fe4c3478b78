// Registration of the text and number preset collections, and the one instantiation
// of each of their classes (with its field reader, writer and cloner); the headers declare these
// instantiations extern, so no other file compiles them again.
#include "presets/bool_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/text_presets.h"
#include "presets/texts_presets.h"
#include "presets/value_presets.h"

namespace Vantrel::Presets {

template class Presets<bool>;
template class DirectPresets<bool>;
template class Presets<float>;
template class DirectPresets<float>;
template class Presets<std::string>;
template class DirectPresets<std::string>;
template class Presets<std::vector<std::string>>;
template class DirectPresets<std::vector<std::string>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterValuePresets() {
    RegisterCollection<BoolPresets, bool>("BoolPresets");
    RegisterCollection<ValuePresets, float>("ValuePresets");
    RegisterCollection<TextPresets, std::string>("TextPresets");
    RegisterCollection<TextsPresets, std::vector<std::string>>("TextsPresets");
}

}  // namespace Vantrel::Presets::Registration
