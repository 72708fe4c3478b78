// The advertising provider of the desktop build: local test ads drawn with the engine's UI above
// everything else. A banner strip at the bottom; a full-screen interstitial that can be closed
// after two seconds; a rewarded video that counts down with a close button (closing early reports
// Finished = false, closing after the end true). Ads load a moment after initialisation and again
// after each show. Interstitials are paced as an ad network paces them: none within a minute of the
// end of the last full-screen ad (interstitial or rewarded video), and none at the first chance of
// a session. Each question "may an interstitial show now?" is one chance, as networks count them.
#pragma once

#include <limits>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/services/ads.h"

namespace Engine {

class SceneObject;

class LocalTestAds final : public AdsProvider {
  public:
    struct Timing {
        float loadDelay = 1.5f;               // seconds from initialisation / a show to loaded
        float interstitialClosableAfter = 2;  // seconds before the interstitial's close button
        float rewardedLength = 5;             // seconds of "video"
        // Seconds from the end of a full-screen ad to the next interstitial.
        float interstitialPacing = 60;
        // The first chance (1 = the first question of a session) at which an interstitial may show.
        int interstitialFirstChance = 2;
    };
    // The pacing rule alone: may the `chance`-th interstitial chance of the session show at `now`,
    // when the last full-screen ad ended at `lastFullScreenEnd` (-infinity: none yet)?
    static bool PacingAllows(const Timing& timing, double now, double lastFullScreenEnd,
                             int chance);
    LocalTestAds() = default;
    explicit LocalTestAds(Timing timing) : timing_(timing) {}
    // Detaches the overlay, which may outlive the provider when another one is installed.
    ~LocalTestAds() override;

    void Initialize(const std::string& appKey, int adTypes) override;
    bool Show(AdStyle style) override;
    void Hide(AdType type) override;
    bool IsLoaded(AdType type) const override;
    bool CanShow(AdType type) const override;
    bool FullScreenOpen() const override { return open_ != Open::None; }
    bool CloseFullScreen() override;
    const SceneObject* FullScreenView() const override;
    Button* FullScreenCloseButton() override;

    // Whether a full-screen ad is up, and which one.
    bool InterstitialOpen() const { return open_ == Open::Interstitial; }
    bool RewardedOpen() const { return open_ == Open::Rewarded; }
    bool BannerShown() const { return bannerShown_; }
    // What the close button does, as the player would press it (ignored while it is hidden).
    void PressClose();
    // Per frame, from the overlay: countdown texts and the close button's visibility.
    void Refresh();

  private:
    enum class Open { None, Interstitial, Rewarded };
    static double Now();
    bool Has(AdType type) const { return initialized_ && (types_ & static_cast<int>(type)); }
    SceneObject* Overlay();  // made on first need (again after a new world)
    void Layout();
    bool CloseVisible() const;
    // Loaded, nothing full-screen open, and the pacing allows it at the current chance count.
    bool InterstitialReady() const;

    Timing timing_;
    bool initialized_ = false;
    int types_ = 0;
    double interstitialReadyAt_ = 0, rewardedReadyAt_ = 0;
    double lastFullScreenEnd_ = -std::numeric_limits<double>::infinity();
    mutable int interstitialChances_ = 0;
    double openedAt_ = 0;
    Open open_ = Open::None;
    bool bannerShown_ = false;
    Ref<SceneObject> root_, banner_, fullScreen_, close_;
    Subscription closeClick_;
    Ref<Object> title_, countdown_;
};

}  // namespace Engine
