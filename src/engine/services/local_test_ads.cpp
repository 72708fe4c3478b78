/*
 * Simulates an ad network with timestamps on the unscaled clock: nothing loads in the background,
 * a full-screen ad merely counts as loaded once its ready time has passed. Show and PressClose
 * change the state, then call Layout, which builds the overlay if needed and makes it match. While
 * an ad is up, the overlay's own component calls Refresh every frame for the countdown and the
 * close button. Closing an ad starts its load delay and the interstitial pacing again.
 */
#include "engine/services/local_test_ads.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

namespace {
// Drives the overlay once a frame.
class LocalTestAdsView final : public Component {
  public:
    // Not owned. The provider's destructor sets it to null, because the overlay object stays in
    // the world after the provider is gone.
    LocalTestAds* ads = nullptr;

  protected:
    void OnUpdate() override {
        Component::OnUpdate();
        if (ads) ads->Refresh();
    }
};

SceneObject* MakeRect(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 pivot, Vector2 pos, Vector2 size) {
    SceneObject* o = World::Current().CreateObject(name, &parent.transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return o;
}

Text* AddLabel(SceneObject& parent, const char* name, const std::string& text, int size,
               Vector2 pos, Vector2 box) {
    SceneObject* o = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, box);
    auto* t = o->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(Color::White());
    return t;
}
}  // namespace

LocalTestAds::~LocalTestAds() {
    // The root is empty if no overlay was built or its object is gone. Otherwise the view is cut
    // off first, so that a later update can't call Refresh on a destroyed provider.
    if (SceneObject* root = root_.Get()) {
        if (auto* view = root->GetComponent<LocalTestAdsView>()) view->ads = nullptr;
        root->SetActive(false);
    }
}

double LocalTestAds::Now() {
    return Time::unscaledTime;
}

void LocalTestAds::Initialize(const std::string&, int adTypes) {
    initialized_ = true;
    // A bit mask of AdType values: 5 (1 | 4) means interstitials and rewarded videos, and every
    // banner request is then refused.
    types_ = adTypes;
    interstitialReadyAt_ = rewardedReadyAt_ = Now() + timing_.loadDelay;
    Log::Info("Test ads: initialised; ads load in a moment");
}

bool LocalTestAds::IsLoaded(AdType type) const {
    if (!Has(type)) return false;
    switch (type) {
        case AdType::Banner:
            return true;
        case AdType::Interstitial:
            // The ready time still lies in the past while the ad is up, as only PressClose renews
            // it; without the test on open_ the ad being shown would count as loaded.
            return open_ != Open::Interstitial && Now() >= interstitialReadyAt_;
        case AdType::RewardedVideo:
            return open_ != Open::Rewarded && Now() >= rewardedReadyAt_;
    }
    return false;
}

bool LocalTestAds::PacingAllows(const Timing& timing, double now, double lastFullScreenEnd,
                                int chance) {
    // With the default timing and a last ad that ended at 100 s, chance 2 is refused at 159 s and
    // allowed at 160 s. Before any full-screen ad the difference is infinite, so only the chance
    // count matters.
    return chance >= timing.interstitialFirstChance &&
           now - lastFullScreenEnd >= timing.interstitialPacing;
}

bool LocalTestAds::InterstitialReady() const {
    return IsLoaded(AdType::Interstitial) && open_ == Open::None &&
           PacingAllows(timing_, Now(), lastFullScreenEnd_, interstitialChances_);
}

bool LocalTestAds::CanShow(AdType type) const {
    if (type == AdType::Interstitial) {
        // Asking has a side effect despite the const: each question uses up a chance, even while
        // the ad is still loading. Ask once per intended show, not every frame. By default the
        // first question gets false and the second may get true.
        if (Has(type)) ++interstitialChances_;
        return InterstitialReady();
    }
    return IsLoaded(type) && (type == AdType::Banner || open_ == Open::None);
}

bool LocalTestAds::Show(AdStyle style) {
    switch (style) {
        case AdStyle::BannerBottom:
            if (!Has(AdType::Banner)) return false;
            bannerShown_ = true;
            break;
        case AdStyle::Interstitial:
            // The question that led here was the chance; the show itself is not another.
            if (!InterstitialReady()) return false;
            open_ = Open::Interstitial;
            break;
        case AdStyle::RewardedVideo:
            // Asking CanShow is harmless here, since only interstitial questions are counted.
            if (!CanShow(AdType::RewardedVideo)) return false;
            open_ = Open::Rewarded;
            break;
    }
    openedAt_ = Now();
    Layout();
    return true;
}

void LocalTestAds::Hide(AdType type) {
    // Full-screen ads end through PressClose alone, which also does the pacing and the reward
    // report.
    if (type != AdType::Banner) return;
    bannerShown_ = false;
    Layout();
}

bool LocalTestAds::CloseVisible() const {
    // An interstitial opened at 20 s can be closed from 22 s by default; a rewarded video can be
    // closed at once, at the cost of the reward.
    if (open_ == Open::Interstitial) return Now() - openedAt_ >= timing_.interstitialClosableAfter;
    return open_ == Open::Rewarded;
}

void LocalTestAds::PressClose() {
    if (!CloseVisible()) return;
    // Taken before open_ is reset, as the steps below depend on which ad was closed.
    const Open was = open_;
    const bool finished = Now() - openedAt_ >= timing_.rewardedLength;
    open_ = Open::None;
    lastFullScreenEnd_ = Now();
    // The next ad of the kind loads a moment after this one.
    if (was == Open::Interstitial) interstitialReadyAt_ = Now() + timing_.loadDelay;
    if (was == Open::Rewarded) rewardedReadyAt_ = Now() + timing_.loadDelay;
    Layout();
    // Comes last, so a handler finds the ad closed, the overlay updated and the next load already
    // timed.
    if (was == Open::Rewarded) Ads::RewardedVideoClosed().Invoke(finished);
}

bool LocalTestAds::CloseFullScreen() {
    if (!CloseVisible()) return false;
    PressClose();
    return true;
}

const SceneObject* LocalTestAds::FullScreenView() const {
    return open_ != Open::None ? fullScreen_.Get() : nullptr;
}

Button* LocalTestAds::FullScreenCloseButton() {
    // The overlay may not exist even though an ad is open: with no world, Show succeeds without
    // drawing anything.
    if (!CloseVisible() || !close_) return nullptr;
    return close_->GetComponent<Button>();
}

SceneObject* LocalTestAds::Overlay() {
    // The reference turns empty when the overlay's object is destroyed, and the next Layout then
    // builds a new one from the current state.
    if (root_) return root_.Get();
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    SceneObject* root = w->CreateObject("LocalTestAds");
    root->SetSurviveSceneLoads();
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->SetSortingOrder(10000);  // above every screen of the game
    root->AddComponent<LocalTestAdsView>()->ads = this;
    root_ = root;

    // Anchored from the left to the right end of the bottom edge, so the width of 0 adds nothing
    // to the stretch and 150 is the height.
    SceneObject* banner =
        MakeRect(*root, "TestBanner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    banner->AddComponent<Image>()->SetColor(Color{0.08f, 0.08f, 0.1f, 1});
    AddLabel(*banner, "Label", "Test banner ad", 40, {0, 0}, {1000, 140});
    banner_ = banner;

    SceneObject* full =
        MakeRect(*root, "TestFullScreenAd", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    full->AddComponent<Image>()->SetColor(Color{0.05f, 0.06f, 0.12f, 0.97f});
    title_ = AddLabel(*full, "Title", "", 72, {0, 160}, {960, 300});
    countdown_ = AddLabel(*full, "Countdown", "", 52, {0, -80}, {960, 200});
    SceneObject* close = MakeRect(*full, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {140, 140});
    auto* img = close->AddComponent<Image>();
    img->SetColor(Color{1, 1, 1, 0.2f});
    AddLabel(*close, "X", "X", 64, {0, 0}, {140, 140});
    auto* button = close->AddComponent<Button>();
    button->SetTargetGraphic(img);
    closeClick_ = button->onClick.Connect([this] { PressClose(); });
    close_ = close;
    fullScreen_ = full;
    return root;
}

void LocalTestAds::Layout() {
    if (!Overlay()) return;
    banner_->SetActive(bannerShown_);
    fullScreen_->SetActive(open_ != Open::None);
    if (auto* t = Cast<Text>(title_.GetObject()))
        t->SetText(open_ == Open::Rewarded ? "Rewarded test video" : "Test interstitial ad");
    // Sets the countdown and close button now instead of at the overlay's next update.
    Refresh();
}

void LocalTestAds::Refresh() {
    if (!root_ || open_ == Open::None) return;
    close_->SetActive(CloseVisible());
    auto* t = Cast<Text>(countdown_.GetObject());
    if (!t) return;
    const double elapsed = Now() - openedAt_;
    // The label counts whole seconds: the loop is awake when it next changes.
    const double length =
        open_ == Open::Interstitial ? timing_.interstitialClosableAfter : timing_.rewardedLength;
    // Opened at 10 s with a length of 5, at 11.3 s there are 3.7 s left and the label says 4. The
    // wake time is 15 - (4 - 1) = 12 s, exactly when 3 s are left and the label must change. In
    // the last second it is the end itself.
    if (const double left = length - elapsed; left > 0)
        World::Current().WakeAt(openedAt_ + length - (std::ceil(left) - 1));
    if (open_ == Open::Interstitial) {
        const double left = timing_.interstitialClosableAfter - elapsed;
        t->SetText(
            left > 0 ? fmt::format("You can close this in {} s", static_cast<int>(std::ceil(left)))
                     : "Close the ad to go back");
    } else {
        const double left = timing_.rewardedLength - elapsed;
        // Rounding up means 0.2 s left still reads 1 s; the label never says 0 s.
        t->SetText(left > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                            : "Reward earned! Close to continue");
    }
}

}  // namespace Engine
