// Registration of the 2D vector preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/preset_type_registration.h"
#include "presets/vector2_int_presets.h"
#include "presets/vector2_presets.h"

namespace Vantrel::Presets {

template class Presets<Engine::Vector2>;
template class DirectPresets<Engine::Vector2>;
template class Presets<Engine::Vector2Int>;
template class DirectPresets<Engine::Vector2Int>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterVector2Presets() {
    RegisterCollection<Vector2Presets, Engine::Vector2>("Vector2Presets");
    RegisterCollection<Vector2IntPresets, Engine::Vector2Int>("Vector2IntPresets");
}

}  // namespace Vantrel::Presets::Registration
