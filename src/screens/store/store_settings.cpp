/*
 * Loads the store settings asset by name and lists its two strings for the field visitor.
 */
#include "screens/store/store_settings.h"

#include "engine/assets/resources.h"

namespace Vantrel::Store {

StoreSettings* StoreSettings::Default() {
    return Engine::Resources::Load<StoreSettings>("StoreSettings");
}

void StoreSettings::Fields(Engine::FieldVisitor& f) {
    f("_iosAppId", _iosAppId);
    f("_webStoreHost", _webStoreHost);
}

}  // namespace Vantrel::Store
