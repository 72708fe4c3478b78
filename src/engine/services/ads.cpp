/*
 * Keeps the one provider that ad calls are forwarded to, and adds the checks made outside it: the
 * format of the application key, and which objects a touch may reach during a full-screen ad.
 * Install replaces the provider without passing on the settings or key the old one was given, so
 * it has to come before Initialize.
 */
#include "engine/services/ads.h"

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Engine {

namespace {
// Until a provider is installed (the app installs the local test ads, tests a scripted fake),
// nothing is ever loaded.
class NoAds final : public AdsProvider {
  public:
    void Initialize(const std::string&, int) override {}
    bool Show(AdStyle) override { return false; }
    void Hide(AdType) override {}
    bool IsLoaded(AdType) const override { return false; }
    bool CanShow(AdType) const override { return false; }
};

// Built on first use, so it also works when called from another file's static initialiser.
std::unique_ptr<AdsProvider>& Current() {
    static std::unique_ptr<AdsProvider> p = std::make_unique<NoAds>();
    return p;
}
}  // namespace

AdsProvider& Ads::Provider() {
    return *Current();
}

void Ads::Install(std::unique_ptr<AdsProvider> provider) {
    // Null puts NoAds back, so Provider() always has an object to return. The old provider is
    // destroyed here: don't keep references to it.
    Current() = provider ? std::move(provider) : std::make_unique<NoAds>();
}

bool Ads::TouchReaches(const SceneObject& object) {
    AdsProvider& p = Provider();
    if (!p.FullScreenOpen()) return true;
    const SceneObject* view = p.FullScreenView();
    return view && object.transform().IsChildOf(view->transform());
}

bool Ads::IsValidAppKey(const std::string& key) {
    if (key.size() != 48) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool Ads::Initialize(const std::string& appKey, int adTypes) {
    if (!IsValidAppKey(appKey)) {
        Log::Error(
            "Ads: the application key in ProjectSettings.json is not 48 lowercase hexadecimal "
            "digits; ads stay off");
        return false;
    }
    Provider().Initialize(appKey, adTypes);
    return true;
}

Event<bool>& Ads::RewardedVideoClosed() {
    static Event<bool> e;
    return e;
}

}  // namespace Engine
