// The advertising provider of the monkey: videos and interstitials that load and expire at random,
// a rewarded video that fails to open, closes early or is watched to its end after a random
// number of frames. A full-screen ad takes every input until it closes: some take the app's focus
// (as on a phone), others stay in the game's window (as the desktop's test ads) and are closed by
// Back as their close button would. Seeded, so a monkey run repeats.
#pragma once

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/services/ads.h"

class MonkeyAds final : public Engine::AdsProvider {
  public:
    explicit MonkeyAds(std::uint32_t seed) : random_(seed) {}

    void Initialize(const std::string&, int) override {}
    bool Show(Engine::AdStyle style) override {
        switch (style) {
            case Engine::AdStyle::BannerBottom:
                return true;
            case Engine::AdStyle::Interstitial:
                if (!interstitialLoaded_) return false;
                interstitialLoaded_ = false;
                interstitialLoadsIn_ = random_.Range(0, 4000);
                interstitialOpenFor_ = random_.Range(1, 240);
                interstitialOpenedFor_ = 0;
                inWindow_ = random_.Value() < 0.5f;
                return true;
            case Engine::AdStyle::RewardedVideo: {
                if (!rewardedLoaded_) return false;
                rewardedLoaded_ = false;
                rewardedLoadsIn_ = random_.Range(0, 300);
                const float r = random_.Value();
                if (r < 0.15f) {
                    lastEvent_ = "ad: rewarded video failed to open";
                    return false;
                }
                // Watched to its end or closed early, now or some frames later.
                const bool finished = random_.Value() < 0.6f;
                const int after = r < 0.3f ? 0 : random_.Range(1, 400);
                if (after == 0) {
                    lastEvent_ = finished ? "ad: rewarded video watched at once"
                                          : "ad: rewarded video closed at once";
                    Engine::Ads::RewardedVideoClosed().Invoke(finished);
                } else {
                    open_.push_back({after, finished});
                    inWindow_ = random_.Value() < 0.5f;
                }
                return true;
            }
        }
        return false;
    }
    void Hide(Engine::AdType) override {}
    bool IsLoaded(Engine::AdType t) const override {
        return t == Engine::AdType::Interstitial    ? interstitialLoaded_
               : t == Engine::AdType::RewardedVideo ? rewardedLoaded_
                                                    : true;
    }
    bool CanShow(Engine::AdType t) const override { return IsLoaded(t); }
    bool FullScreenOpen() const override { return Open(); }
    // Back on an ad in the window: a video closes with the answer its player would have had
    // (watched or not), an interstitial once it has been up for half a second.
    bool CloseFullScreen() override {
        if (!Open() || !inWindow_) return false;
        if (!open_.empty()) {
            const bool finished = open_.front().finished;
            open_.erase(open_.begin());
            lastEvent_ = finished ? "ad: rewarded video closed by Back, watched"
                                  : "ad: rewarded video closed by Back, early";
            Engine::Ads::RewardedVideoClosed().Invoke(finished);
            return true;
        }
        if (interstitialOpenedFor_ < 30) return false;
        interstitialOpenFor_ = 0;
        lastEvent_ = "ad: interstitial closed by Back";
        return true;
    }

    // Whether a full-screen ad is up.
    bool Open() const { return !open_.empty() || interstitialOpenFor_ > 0; }
    // Whether the ad up has the app's focus (a phone's), or stays in the game's window.
    bool TakesFocus() const { return Open() && !inWindow_; }

    // One frame: loads arrive, loaded ads expire now and then, open ads close. Returns what
    // happened, or an empty text.
    std::string Tick() {
        lastEvent_.clear();
        if (interstitialOpenFor_ > 0) ++interstitialOpenedFor_;
        if (interstitialOpenFor_ > 0 && --interstitialOpenFor_ == 0)
            lastEvent_ = "ad: interstitial closed";
        if (!rewardedLoaded_ && --rewardedLoadsIn_ <= 0) rewardedLoaded_ = true;
        if (!interstitialLoaded_ && --interstitialLoadsIn_ <= 0) interstitialLoaded_ = true;
        if (rewardedLoaded_ && random_.Value() < 0.002f) {
            rewardedLoaded_ = false;
            rewardedLoadsIn_ = random_.Range(1, 600);
        }
        for (std::size_t i = 0; i < open_.size(); ++i) {
            if (--open_[i].framesLeft > 0) continue;
            const bool finished = open_[i].finished;
            open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(i));
            lastEvent_ =
                finished ? "ad: rewarded video watched" : "ad: rewarded video closed early";
            Engine::Ads::RewardedVideoClosed().Invoke(finished);
            break;
        }
        return lastEvent_;
    }
    // What the last Show or Tick did, or an empty text.
    const std::string& LastEvent() const { return lastEvent_; }

  private:
    struct OpenVideo {
        int framesLeft;
        bool finished;
    };
    Engine::RandomState random_;
    bool rewardedLoaded_ = true, interstitialLoaded_ = true;
    int rewardedLoadsIn_ = 0, interstitialLoadsIn_ = 0, interstitialOpenFor_ = 0;
    int interstitialOpenedFor_ = 0;
    bool inWindow_ = false;
    std::vector<OpenVideo> open_;
    std::string lastEvent_;
};
