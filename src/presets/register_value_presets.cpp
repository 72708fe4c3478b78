// Registration of the text and number preset collections: kept in a unit of its own because each
// collection class instantiates its reader, writer and cloner here.
#include "presets/bool_presets.h"
#include "presets/preset_type_registration.h"
#include "presets/text_presets.h"
#include "presets/texts_presets.h"
#include "presets/value_presets.h"

namespace Vantrel::Presets::Registration {

void RegisterValuePresets() {
    RegisterCollection<BoolPresets, bool>("BoolPresets");
    RegisterCollection<ValuePresets, float>("ValuePresets");
    RegisterCollection<TextPresets, std::string>("TextPresets");
    RegisterCollection<TextsPresets, std::vector<std::string>>("TextsPresets");
}

}  // namespace Vantrel::Presets::Registration
