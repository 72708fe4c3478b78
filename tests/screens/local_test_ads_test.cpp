// The desktop build's test ads: loading after a moment, the interstitial's close delay and pacing,
// the rewarded video's outcome by when it is closed, and the overlay drawn above the game.
#include "engine/services/local_test_ads.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "support/headless_app.h"

using Engine::AdStyle;
using Engine::AdType;
using Engine::LocalTestAds;

TEST(LocalTestAds, LoadsCloseDelaysPacingAndRewards) {
    SlidefallTest::HeadlessApp app;
    LocalTestAds::Timing t;
    t.loadDelay = 1;
    t.interstitialClosableAfter = 2;
    t.rewardedLength = 3;
    t.interstitialPacing = 10;
    LocalTestAds ads(t);
    EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo)) << "nothing before initialisation";
    ads.Initialize("key", AdType::Interstitial | AdType::Banner | AdType::RewardedVideo);
    EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
    app.RunFor(1.1);
    EXPECT_TRUE(ads.CanShow(AdType::Interstitial));
    EXPECT_TRUE(ads.Show(AdStyle::BannerBottom));
    EXPECT_TRUE(app.World().Find("TestBanner") != nullptr);

    ASSERT_TRUE(ads.Show(AdStyle::Interstitial));
    EXPECT_TRUE(ads.InterstitialOpen());
    EXPECT_FALSE(ads.CanShow(AdType::RewardedVideo)) << "one full-screen ad at a time";
    app.RunFor(1);
    ads.PressClose();  // the close button is not there yet
    EXPECT_TRUE(ads.InterstitialOpen());
    app.RunFor(1.1);
    EXPECT_TRUE(app.World().Find("Close") != nullptr);
    ads.PressClose();
    EXPECT_FALSE(ads.InterstitialOpen());
    app.RunFor(1.1);
    EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial)) << "reloaded a moment after the show";
    EXPECT_FALSE(ads.CanShow(AdType::Interstitial)) << "pacing";

    std::vector<bool> closed;
    Engine::Ads::RewardedVideoClosed().Subscribe(&closed, [&](bool f) { closed.push_back(f); });
    for (double watch : {1.0, 3.1}) {
        ASSERT_TRUE(ads.Show(AdStyle::RewardedVideo)) << watch;
        app.RunFor(watch);
        ads.PressClose();
        EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo));
        app.RunFor(1.1);
    }
    Engine::Ads::RewardedVideoClosed().Unsubscribe(&closed);
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
}
