// Registration of the vector preset collections: kept in a unit of its own because each
// collection class instantiates its reader, writer and cloner here.
#include "presets/preset_type_registration.h"
#include "presets/vector2_int_presets.h"
#include "presets/vector2_presets.h"
#include "presets/vector3_int_presets.h"
#include "presets/vector3_presets.h"

namespace Vantrel::Presets::Registration {

void RegisterVectorPresets() {
    RegisterCollection<Vector2Presets, Engine::Vector2>("Vector2Presets");
    RegisterCollection<Vector2IntPresets, Engine::Vector2Int>("Vector2IntPresets");
    RegisterCollection<Vector3Presets, Engine::Vector3>("Vector3Presets");
    RegisterCollection<Vector3IntPresets, Engine::Vector3Int>("Vector3IntPresets");
}

}  // namespace Vantrel::Presets::Registration
