// The desktop build's test ads: loading after a moment, the interstitial's close delay and pacing,
// the rewarded video's outcome by when it is closed, and the overlay drawn above the game.
#include "engine/services/local_test_ads.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/world.h"
#include "support/headless_app.h"

using Engine::AdStyle;
using Engine::AdType;
using Engine::LocalTestAds;

// One ad service is carried through a whole session on shortened timings, so the order matters:
// each chance and each full-screen ad changes what the later checks may show.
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
    // Loading takes 1 second here; the extra 0.1 puts the check clearly past the delay rather than
    // on its edge.
    app.RunFor(1.1);
    EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial));
    // Asking CanShow for an interstitial is what counts a chance, so the same question gives
    // false, then true with no time passing. An extra call here would shift the checks below.
    EXPECT_FALSE(ads.CanShow(AdType::Interstitial)) << "the first chance of a session passes";
    EXPECT_FALSE(ads.Show(AdStyle::Interstitial)) << "a show is not a chance of its own";
    EXPECT_TRUE(ads.CanShow(AdType::Interstitial));
    EXPECT_TRUE(ads.Show(AdStyle::BannerBottom));
    EXPECT_TRUE(app.World().Find("TestBanner") != nullptr);

    ASSERT_TRUE(ads.Show(AdStyle::Interstitial));
    EXPECT_TRUE(ads.InterstitialOpen());
    EXPECT_FALSE(ads.CanShow(AdType::RewardedVideo)) << "one full-screen ad at a time";
    // The close button needs 2 seconds: at 1 second the press is ignored, and the next 1.1 seconds
    // bring the total to 2.1, when it works.
    app.RunFor(1);
    ads.PressClose();  // the close button is not there yet
    EXPECT_TRUE(ads.InterstitialOpen());
    app.RunFor(1.1);
    EXPECT_TRUE(app.World().Find("Close") != nullptr);
    ads.PressClose();
    EXPECT_FALSE(ads.InterstitialOpen());
    app.RunFor(1.1);
    EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial)) << "reloaded a moment after the show";
    // Only about 1.1 of the 10 seconds of pacing have gone by since the close, so a loaded ad is
    // still held back.
    EXPECT_FALSE(ads.CanShow(AdType::Interstitial)) << "pacing";

    std::vector<bool> closed;
    Engine::Ads::RewardedVideoClosed().Subscribe(&closed, [&](bool f) { closed.push_back(f); });
    // The video lasts 3 seconds: closing after 1.0 reports false, after 3.1 reports true. The 1.1
    // seconds at the end of each pass let the next video load before it is shown.
    for (double watch : {1.0, 3.1}) {
        ASSERT_TRUE(ads.Show(AdStyle::RewardedVideo)) << watch;
        app.RunFor(watch);
        ads.PressClose();
        EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo));
        app.RunFor(1.1);
    }
    // The handler writes to a local vector, so it has to leave the shared event before that vector
    // goes; its address is the subscription's key.
    Engine::Ads::RewardedVideoClosed().Unsubscribe(&closed);
    EXPECT_EQ(closed, (std::vector<bool>{false, true}));
    EXPECT_TRUE(ads.IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(ads.CanShow(AdType::Interstitial)) << "right after a rewarded video";
    // A rewarded video restarts the interstitial's pacing too; these 10 seconds on top of the
    // loop's last 1.1 take it past the limit.
    app.RunFor(t.interstitialPacing);
    EXPECT_TRUE(ads.CanShow(AdType::Interstitial));
}

TEST(LocalTestAds, InterstitialPacingRule) {
    LocalTestAds::Timing t;  // the shipped pacing: a minute, from the second chance on
    // With minus infinity as the last end, the time since an ad is infinite, so only the chance
    // number can refuse.
    const double never = -std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        double now, lastFullScreenEnd;
        int chance;
        bool allowed;
    };
    // Both conditions must hold. The limit is inclusive: 500 - 440 = 60 seconds passes and 59.5
    // does not, while a first chance fails even 4990 seconds after an ad.
    const Case cases[] = {
        {"the first game over of a session", 500, never, 1, false},
        {"the second one, no ad yet", 500, never, 2, true},
        {"a minute after the last full-screen ad", 500, 440, 3, true},
        {"just under a minute after it", 500, 440.5, 3, false},
        {"a rewarded video closed a moment ago", 500, 498, 2, false},
        {"the first chance long after an ad", 5000, 10, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalTestAds::PacingAllows(t, c.now, c.lastFullScreenEnd, c.chance), c.allowed)
            << c.what;
}
