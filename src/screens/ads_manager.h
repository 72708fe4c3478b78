// AdsManager: the one object that talks to the advertising layer. It starts the layer once per
// process (testing mode, automatic caching, the banner) and offers the game its ad requests.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace MyGame {

class AdsManager : public Engine::Component {
  public:
    // The live manager; the first request creates it on an object of its own that survives
    // scene loads (initialising the advertising layer there).
    static AdsManager* Instance();
    // The application key from ProjectSettings.json ("adsAppKey").
    static std::string AppKey();

    // Asks for the banner at the bottom of the screen.
    void ShowBanner();
    // Asks the layer to hide the banner.
    void HideBanner();
    // Shows an interstitial when one is loaded and pacing allows it (true), else only logs.
    bool ShowOrPassInterstitialIfCan();
    // Whether a rewarded video is loaded (pacing is not asked).
    bool IsRewardedAvailable() const;
    // Shows a rewarded video; `onComplete` gets whether it was watched to the end, exactly once:
    // false at once when no video can be shown now.
    void ShowRewarded(std::function<void(bool)> onComplete);
    // Starts the advertising layer; runs once, when the manager is created.
    void InitializeAds();
    // Whether the layer accepted the application key (false: every request is refused).
    bool AdsOn() const { return adsOn_; }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void OnRewardedClosed(bool finished);

    static inline Engine::Ref<AdsManager> _instance;
    bool adsOn_ = false;
    // Open rewarded requests, oldest first: each closed video answers the oldest one, so every
    // request is answered once and a later video never reports to an earlier request.
    std::deque<std::function<void(bool)>> pendingRewarded_;
    // While a request is open.
    Engine::Subscription rewardedClosed_;
};

}  // namespace MyGame
