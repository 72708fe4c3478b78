// Registration of the text preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/preset_type_registration.h"
#include "presets/text_presets.h"
#include "presets/texts_presets.h"

namespace Vantrel::Presets {

template class Presets<std::string>;
template class DirectPresets<std::string>;
template class Presets<std::vector<std::string>>;
template class DirectPresets<std::vector<std::string>>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterTextPresets() {
    RegisterCollection<TextPresets, std::string>("TextPresets");
    RegisterCollection<TextsPresets, std::vector<std::string>>("TextsPresets");
}

}  // namespace Vantrel::Presets::Registration
