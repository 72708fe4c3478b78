// StoreSettings: the data asset (resources/StoreSettings.json) with what the store page address
// needs on platforms other than Android: the app's store id and the store's web address.
#pragma once

#include <string>

#include "engine/assets/asset.h"

namespace Vantrel::Store {

class StoreSettings : public Engine::Asset {
  public:
    // The asset at "StoreSettings", or null when it is missing.
    static StoreSettings* Default();

    void Fields(Engine::FieldVisitor& f) override;
    const std::string& IosAppId() const { return _iosAppId; }
    // The web store's address, without a trailing slash.
    const std::string& WebStoreHost() const { return _webStoreHost; }

    std::string _iosAppId;
    std::string _webStoreHost;
};

}  // namespace Vantrel::Store
