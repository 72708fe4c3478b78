// Registration of the 3D vector preset collections, and the one instantiation of each of their
// classes with its field reader, writer and cloner: the headers declare these instantiations
// extern, so no other file compiles them again.
#include "presets/preset_type_registration.h"
#include "presets/vector3_int_presets.h"
#include "presets/vector3_presets.h"

namespace Vantrel::Presets {

template class Presets<Engine::Vector3>;
template class DirectPresets<Engine::Vector3>;
template class Presets<Engine::Vector3Int>;
template class DirectPresets<Engine::Vector3Int>;

}  // namespace Vantrel::Presets

namespace Vantrel::Presets::Registration {

void RegisterVector3Presets() {
    RegisterCollection<Vector3Presets, Engine::Vector3>("Vector3Presets");
    RegisterCollection<Vector3IntPresets, Engine::Vector3Int>("Vector3IntPresets");
}

}  // namespace Vantrel::Presets::Registration
