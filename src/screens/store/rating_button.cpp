/*
 * Builds the store page address, opens it and records that in the preferences. OpenUrl ties the
 * steps together: an empty address or a refused opening ends it before the flag is written.
 */
#include "screens/store/rating_button.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "screens/store/pref_manager.h"
#include "screens/store/store_settings.h"

namespace Vantrel::Store {

bool RatingButton::Rated() {
    // Matches the 1 that SetBool writes in SetRated.
    return PrefManager::GetInt(RatedKey, 0) == 1;
}
void RatingButton::SetRated(bool rated) {
    PrefManager::SetBool(RatedKey, rated);
}

std::string RatingButton::StoreUrl() {
    // Android needs only the application identifier, so StoreSettings is not consulted there.
    if (Engine::Application::platform() == Engine::RuntimePlatform::Android)
        return "market://details?id=" + Engine::Application::identifier();
    StoreSettings* s = StoreSettings::Default();
    if (!s || s->IosAppId().empty() || s->WebStoreHost().empty()) return "";
    return s->WebStoreHost() + "/app/id" + s->IosAppId();
}

bool RatingButton::OpenUrl() {
    const std::string url = StoreUrl();
    if (url.empty()) {
        Engine::Log::Warning(
            "Store page not opened: StoreSettings lacks the store address or app id");
        return false;
    }
    if (!Engine::Application::OpenURL(url)) return false;
    SetRated(true);
    return true;
}

}  // namespace Vantrel::Store
