#include "screens/ads_manager.h"

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/world.h"
#include "engine/services/ads.h"

namespace MyGame {

using Engine::Ads;
using Engine::AdType;

AdsManager* AdsManager::Instance() {
    if (!_instance) {
        Engine::SceneObject* o = Engine::World::Current().CreateObject("AdsManager");
        o->AddComponent<AdsManager>();  // its creation hook makes it the instance
        if (_instance) _instance->Owner().SetSurviveSceneLoads();
    }
    return _instance.Get();
}

std::string AdsManager::AppKey() {
    return Engine::Application::Setting("adsAppKey");
}

void AdsManager::OnCreate() {
    Component::OnCreate();
    if (!_instance) {
        _instance = this;
        Owner().SetSurviveSceneLoads();
        InitializeAds();
    } else if (_instance.Get() != this) {
        Engine::Destroy(&Owner());
    }
}

void AdsManager::OnDestroy() {
    Component::OnDestroy();
    rewardedClosed_.Cancel();
    // Requests still open are answered, so no screen waits for ever on a video nobody reports.
    auto pending = std::move(pendingRewarded_);
    pendingRewarded_.clear();
    for (auto& cb : pending)
        if (cb) cb(false);
}

void AdsManager::InitializeAds() {
    Ads::SetLogLevel(Engine::AdLogLevel::Verbose);
    Ads::SetTesting(true);
    Ads::SetAutoCache(AdType::Interstitial, true);
    Ads::SetAutoCache(AdType::RewardedVideo, true);
    // A malformed key is reported by the layer (without the key); ads then stay off.
    adsOn_ =
        Ads::Initialize(AppKey(), AdType::Interstitial | AdType::Banner | AdType::RewardedVideo);
    if (adsOn_) ShowBanner();
}

// Each line is written only once the layer took the request: a log that says "showing" while ads
// are off or the show was refused sends whoever reads it looking for the wrong fault.
void AdsManager::ShowBanner() {
    if (adsOn_ && Ads::Show(Engine::AdStyle::BannerBottom))
        Engine::Log::Info("Showing banner ad at the bottom.");
}

void AdsManager::HideBanner() {
    if (!adsOn_) return;
    Ads::Hide(AdType::Banner);
    Engine::Log::Info("Hiding banner ad.");
}

bool AdsManager::ShowOrPassInterstitialIfCan() {
    if (adsOn_ && Ads::IsLoaded(AdType::Interstitial) && Ads::CanShow(AdType::Interstitial)) {
        if (Ads::Show(Engine::AdStyle::Interstitial)) {
            Engine::Log::Info("Showing interstitial ad.");
            return true;
        }
    }
    Engine::Log::Info("Interstitial ad not available at the moment.");
    return false;
}

bool AdsManager::IsRewardedAvailable() const {
    return adsOn_ && Ads::IsLoaded(AdType::RewardedVideo);
}

void AdsManager::ShowRewarded(std::function<void(bool)> onComplete) {
    if (adsOn_ && Ads::IsLoaded(AdType::RewardedVideo) && Ads::CanShow(AdType::RewardedVideo)) {
        // Listening starts before the show: a provider may close the video inside Show.
        pendingRewarded_.push_back(std::move(onComplete));
        const std::size_t before = pendingRewarded_.size();
        if (before == 1)
            rewardedClosed_ =
                Ads::RewardedVideoClosed().Connect([this](bool f) { OnRewardedClosed(f); });
        const bool shown = Ads::Show(Engine::AdStyle::RewardedVideo);
        if (shown) {
            Engine::Log::Info("Showing rewarded video ad.");
            return;
        }
        // A provider that refuses after all must not leave the request unanswered.
        Engine::Log::Info("Rewarded video ad not available at the moment.");
        if (!pendingRewarded_.empty() && pendingRewarded_.size() >= before) {
            auto cb = std::move(pendingRewarded_.back());
            pendingRewarded_.pop_back();
            if (pendingRewarded_.empty()) rewardedClosed_.Cancel();
            if (cb) cb(false);
        }
        return;
    }
    Engine::Log::Info("Rewarded video ad not available at the moment.");
    if (onComplete) onComplete(false);
}

void AdsManager::OnRewardedClosed(bool finished) {
    if (pendingRewarded_.empty()) return;
    auto cb = std::move(pendingRewarded_.front());
    pendingRewarded_.pop_front();
    if (pendingRewarded_.empty()) rewardedClosed_.Cancel();
    if (cb) cb(finished);
}

}  // namespace MyGame
