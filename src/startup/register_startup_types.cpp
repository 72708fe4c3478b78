/*
 * Enters InitializeOnLoadObjects in the type catalogue under its own name, with Engine::Asset as
 * its base.
 */
#include "startup/register_startup_types.h"

#include "engine/core/type_catalog.h"
#include "startup/initialize_on_load_objects.h"

namespace Vantrel::Essentials::Infos {

void RegisterStartupTypes() {
    Engine::TypeCatalog::Instance().Register<InitializeOnLoadObjects, Engine::Asset>(
        "InitializeOnLoadObjects");
}

}  // namespace Vantrel::Essentials::Infos
