// A scripted advertising provider for tests: what is loaded, whether pacing allows a show, and how
// the player answers a rewarded video (watched to the end or closed early, now or later).
#pragma once

#include <string>
#include <vector>

#include "engine/services/ads.h"

namespace SlidefallTest {

class ScriptedAds final : public Engine::AdsProvider {
  public:
    bool interstitialLoaded = true, interstitialCanShow = true;
    bool rewardedLoaded = true, rewardedCanShow = true;
    // The answer a rewarded video gives when it closes.
    bool rewardedFinishes = true;
    // Close rewarded videos inside Show (true) or only when CloseRewarded is called.
    bool closeRewardedAtOnce = true;
    // The provider turns full-screen shows down after having said it could show them.
    bool refuseShows = false;

    // Calls made, in order ("Initialize", "Show:Interstitial", "Show:Banner", "Show:Rewarded",
    // ...).
    std::vector<std::string> calls;
    std::string appKey;
    int openRewarded = 0;

    void Initialize(const std::string& key, int) override {
        appKey = key;
        calls.push_back("Initialize");
    }
    bool Show(Engine::AdStyle style) override {
        switch (style) {
            case Engine::AdStyle::Interstitial:
                calls.push_back("Show:Interstitial");
                return interstitialLoaded && !refuseShows;
            case Engine::AdStyle::BannerBottom:
                calls.push_back("Show:Banner");
                return true;
            case Engine::AdStyle::RewardedVideo:
                calls.push_back("Show:Rewarded");
                if (!rewardedLoaded || refuseShows) return false;
                if (closeRewardedAtOnce)
                    Engine::Ads::RewardedVideoClosed().Invoke(rewardedFinishes);
                else
                    ++openRewarded;
                return true;
        }
        return false;
    }
    // Closes one open rewarded video with the given answer.
    void CloseRewarded(bool finished) {
        if (openRewarded == 0) return;
        --openRewarded;
        Engine::Ads::RewardedVideoClosed().Invoke(finished);
    }
    void Hide(Engine::AdType) override { calls.push_back("Hide:Banner"); }
    bool IsLoaded(Engine::AdType t) const override {
        return t == Engine::AdType::Interstitial    ? interstitialLoaded
               : t == Engine::AdType::RewardedVideo ? rewardedLoaded
                                                    : true;
    }
    bool CanShow(Engine::AdType t) const override {
        return t == Engine::AdType::Interstitial    ? interstitialLoaded && interstitialCanShow
               : t == Engine::AdType::RewardedVideo ? rewardedLoaded && rewardedCanShow
                                                    : true;
    }
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

}  // namespace SlidefallTest
