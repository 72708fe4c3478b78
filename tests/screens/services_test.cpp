// The advertising manager over the scripted ads fake, the rating prompt's rules and the store
// page, and the screenshot tool's file names.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <memory>

#include "engine/platform/application.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "screens/ads_manager.h"
#include "screens/screen_shot_manager.h"
#include "screens/splash_screen.h"
#include "screens/store/rating_button.h"
#include "screens/store/rating_pop_up.h"
#include "support/headless_app.h"
#include "support/scripted_ads.h"

using MyGame::AdsManager;
using SlidefallTest::HeadlessApp;
using SlidefallTest::ScriptedAds;

namespace {

// Installs a scripted provider for one test and puts the default back afterwards.
struct AdsRig {
    // Members are built before the constructor body runs and destroyed after the destructor body,
    // so the application exists both when the fake goes in and when it comes out.
    HeadlessApp app;
    // Not owned: the provider slot takes the fake over, and this pointer is good only until the
    // destructor installs nullptr.
    ScriptedAds* ads;
    AdsRig() {
        auto fake = std::make_unique<ScriptedAds>();
        ads = fake.get();
        Engine::Ads::Install(std::move(fake));
    }
    ~AdsRig() { Engine::Ads::Install(nullptr); }
    bool AnyLogContains(const std::string& text) {
        for (const auto& e : app.Logs().Entries())
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(AdsManager, StartsTheLayerOnceWithTheShippedKeyAndNeverLogsIt) {
    AdsRig rig;
    // The test places no manager itself, so the first call has to supply one, and the second call
    // must return that same object.
    AdsManager* first = AdsManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdsManager::Instance(), first);
    EXPECT_TRUE(first->Owner().SurvivesSceneLoads());
    EXPECT_EQ(rig.ads->appKey, "6b2ab5d11e1b21a2abbb2b5e48b8647d7f41c99d76253c1f");
    // The whole list is compared, so an extra call, a missing one or a banner asked for before
    // initialisation fails here.
    EXPECT_EQ(rig.ads->calls, (std::vector<std::string>{"Initialize", "Show:Banner"}));
    EXPECT_TRUE(rig.AnyLogContains("Showing banner ad at the bottom."));

    // A second manager placed later removes its own object; initialisation ran once.
    auto* other = rig.app.World().CreateObject("AdsManager2");
    // Held through a Ref because the component is expected to be destroyed during the step: the
    // Ref then tests false, where a plain pointer would dangle.
    Engine::Ref<AdsManager> second(other->AddComponent<AdsManager>());
    rig.app.Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(rig.ads->Count("Initialize"), 1);
    EXPECT_FALSE(rig.AnyLogContains(rig.ads->appKey));
    EXPECT_FALSE(rig.AnyLogContains("3d7c1a9e-4b26-4f0a-8e51-7a2b9c6d0e14"));
}

TEST(AdsManager, InterstitialAndRewardedRequests) {
    AdsRig rig;
    AdsManager* m = AdsManager::Instance();
    EXPECT_TRUE(m->ShowOrPassInterstitialIfCan());
    rig.ads->interstitialCanShow = false;  // pacing
    EXPECT_FALSE(m->ShowOrPassInterstitialIfCan());
    // Still one after two requests: the paced one was turned away before it reached the provider's
    // show call.
    EXPECT_EQ(rig.ads->Count("Show:Interstitial"), 1);
    EXPECT_TRUE(rig.AnyLogContains("Interstitial ad not available at the moment."));

    // Loaded but held back by pacing: available, yet the request is answered false at once.
    rig.ads->rewardedCanShow = false;
    EXPECT_TRUE(m->IsRewardedAvailable());
    std::vector<bool> answers;
    m->ShowRewarded([&](bool ok) { answers.push_back(ok); });
    // Compared right after the call with no step between, so the refusal has to arrive
    // synchronously and exactly once.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(rig.AnyLogContains("Rewarded video ad not available at the moment."));

    // Two requests in one run: each answered once, with its own video's outcome.
    rig.ads->rewardedCanShow = true;
    // The fake now leaves the video open until CloseRewarded, so the test picks each outcome and
    // the moment it arrives.
    rig.ads->closeRewardedAtOnce = false;
    answers.clear();
    std::vector<bool> firstAnswers, secondAnswers;
    m->ShowRewarded([&](bool ok) { firstAnswers.push_back(ok); });
    rig.ads->CloseRewarded(true);
    m->ShowRewarded([&](bool ok) { secondAnswers.push_back(ok); });
    rig.ads->CloseRewarded(false);
    Engine::Ads::RewardedVideoClosed().Invoke(true);  // a stray notification answers nobody
    // Whole vectors are compared: a callback kept after its video closed would add a second entry,
    // for example {true, false} here.
    EXPECT_EQ(firstAnswers, std::vector<bool>{true});
    EXPECT_EQ(secondAnswers, std::vector<bool>{false});
}

TEST(AdsManager, ShowsTheLayerTurnsDownAreLoggedAsNotShown) {
    AdsRig rig;
    AdsManager* m = AdsManager::Instance();
    // Starting the manager logs "Showing banner ad", which would trip the search for "Showing"
    // below. The manager is therefore fetched first and the log cleared after it.
    rig.app.Logs().Clear();
    rig.ads->refuseShows = true;
    EXPECT_FALSE(m->ShowOrPassInterstitialIfCan());
    std::vector<bool> answers;
    m->ShowRewarded([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // Unlike pacing, a refusal happens inside the show call, so each request is counted once
    // although nothing was shown.
    EXPECT_EQ(rig.ads->Count("Show:Interstitial"), 1);
    EXPECT_EQ(rig.ads->Count("Show:Rewarded"), 1);
    EXPECT_FALSE(rig.AnyLogContains("Showing"));
    EXPECT_TRUE(rig.AnyLogContains("Interstitial ad not available at the moment."));
    EXPECT_TRUE(rig.AnyLogContains("Rewarded video ad not available at the moment."));
}

// AdsRig does not fit here, since its application takes the default options. The settings file and
// the fake must both be in place before the application starts.
TEST(AdsManager, AMalformedKeyKeepsAdsOffAndSaysSo) {
    HeadlessApp::Options o;
    const auto root = SlidefallTest::MakeTempFolder("slidefall-badkey");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. The key is wrong in several ways: 14 characters, capitals and dashes.
    std::ofstream(root / "ProjectSettings.json") << R"({"adsAppKey": "6B1D-not-a-key"})";
    o.resourceRoot = root;
    auto fake = std::make_unique<ScriptedAds>();
    ScriptedAds* ads = fake.get();
    Engine::Ads::Install(std::move(fake));
    {
        HeadlessApp app(o);
        AdsManager* m = AdsManager::Instance();
        EXPECT_FALSE(m->AdsOn());
        EXPECT_EQ(ads->Count("Initialize"), 0);
        EXPECT_FALSE(m->IsRewardedAvailable());
        // Starts as true so that only a callback answering false can satisfy the check; a callback
        // that never ran would leave it true.
        bool answer = true;
        m->ShowRewarded([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer);
        EXPECT_NE(app.Problems().find("48 lowercase hexadecimal"), std::string::npos);
        // The report names the expected format but must not repeat the rejected value.
        EXPECT_EQ(app.Problems().find("6B1D-not-a-key"), std::string::npos);
        // No banner was asked for, so the log says nothing about one.
        m->ShowBanner();
        m->HideBanner();
        for (const auto& e : app.Logs().Entries())
            EXPECT_EQ(e.message.find("banner"), std::string::npos) << e.message;
        EXPECT_EQ(ads->Count("Show:Banner") + ads->Count("Hide:Banner"), 0);
    }
    // Runs after the inner scope has destroyed the application, so the provider and the resource
    // folder outlive everything that was using them.
    Engine::Ads::Install(nullptr);
    std::filesystem::remove_all(root);
}

TEST(Splash, ActivatesAnalyticsWithTheSettingsKey) {
    HeadlessApp app;
    // The active state is static and outlasts an application, so it is cleared here for a true
    // result to mean something, and again at the end for later tests.
    Engine::Analytics::Reset();
    MyGame::SplashScreen::ActivateAnalytics();
    EXPECT_TRUE(Engine::Analytics::IsActive());
    // Only the first eight characters are searched for, so a shortened form of the key in a
    // message is caught as well.
    for (const auto& e : app.Logs().Entries())
        EXPECT_EQ(e.message.find("3d7c1a9e"), std::string::npos) << e.message;
    Engine::Analytics::Reset();
}

TEST(RatingPopUp, AvailabilityFollowsTheCountAndTheRating) {
    using Vantrel::Store::RatingButton;
    using Vantrel::Store::RatingPopUp;
    HeadlessApp app;
    int count = 0;
    RatingPopUp::GameCountProvider = nullptr;
    EXPECT_FALSE(RatingButton::Rated());
    EXPECT_EQ(RatingPopUp::NextMinCount(), 5);
    EXPECT_FALSE(RatingPopUp::Available()) << "no provider";
    // The lambda refers to the local count, so later assignments take effect without installing it
    // again. The provider is static, so it must be taken out before count goes out of scope, as
    // the last step of this test does.
    RatingPopUp::GameCountProvider = [&] { return count; };
    struct Case {
        int count;
        bool available;
    };
    // The count has to exceed the threshold, not just reach it: with the initial 5, a count of 5
    // is refused and 6 is accepted.
    for (const Case& c : {Case{5, false}, Case{6, true}}) {
        count = c.count;
        EXPECT_EQ(RatingPopUp::Available(), c.available) << c.count;
    }

    // "Later" at 6 moves the threshold to 56 (available again at 57).
    auto* o = app.World().CreateObject("Prompt");
    auto* prompt = o->AddComponent<RatingPopUp>();
    prompt->OnClickLater();
    EXPECT_FALSE(o->ActiveSelf());
    // The new threshold is the current count plus 50: 6 + 50 = 56.
    EXPECT_EQ(RatingPopUp::NextMinCount(), 56);
    count = 56;
    EXPECT_FALSE(RatingPopUp::Available());
    count = 57;
    EXPECT_TRUE(RatingPopUp::Available());

    // "Rate" opens the store page; afterwards the prompt is never available.
    prompt->Show(false, nullptr);
    prompt->OnClickRate();
    ASSERT_EQ(app.Platform().OpenedURLs().size(), 1u);
    EXPECT_EQ(app.Platform().OpenedURLs()[0].rfind("https://", 0), 0u);
    EXPECT_NE(app.Platform().OpenedURLs()[0].find("/app/id"), std::string::npos);
    EXPECT_TRUE(RatingButton::Rated());
    // Far above the threshold of 56, so the rating is the only thing left that can hold the prompt
    // back.
    count = 1000;
    EXPECT_FALSE(RatingPopUp::Available());

    // Without a provider "later" stores 50.
    RatingPopUp::GameCountProvider = nullptr;
    prompt->OnClickLater();
    // A missing provider counts as zero games, so 0 + 50 replaces the earlier 56.
    EXPECT_EQ(RatingPopUp::NextMinCount(), 50);
}

TEST(RatingButton, AMissingStoreAddressIsNotARating) {
    HeadlessApp::Options o;
    const auto root = SlidefallTest::MakeTempFolder("slidefall-nostore");
    // The folder is left empty, so no settings file supplies a store address.
    o.resourceRoot = root;
    {
        HeadlessApp app(o);
        EXPECT_FALSE(Vantrel::Store::RatingButton::OpenUrl());
        // The rating must be recorded only when a page was opened; otherwise this failed attempt
        // would silence the prompt for good.
        EXPECT_FALSE(Vantrel::Store::RatingButton::Rated());
        EXPECT_TRUE(app.Platform().OpenedURLs().empty());
    }
    std::filesystem::remove_all(root);
}

TEST(ScreenShotManager, NamesAndNoOverwriteWithinASecond) {
    const auto dir = SlidefallTest::MakeTempFolder("slidefall-shots");
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 0 is printed as 01.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 31;
    t.tm_hour = 9;
    t.tm_min = 30;
    t.tm_sec = 5;
    const std::string a = MyGame::ScreenShotManager::GetSavePath(dir, t);
    EXPECT_EQ(std::filesystem::path(a).filename(), "Screenshot_20240131_93005.png");
    // Puts the first name on disk, which makes the second request move on to the suffix _2.
    std::ofstream(a) << "x";
    const std::string b = MyGame::ScreenShotManager::GetSavePath(dir, t);
    // The file for b does not exist yet, so looking at the disk alone would hand out _2 again.
    // Names already given out have to be remembered too, which leads to _3.
    const std::string c = MyGame::ScreenShotManager::GetSavePath(dir, t);  // b not written yet
    EXPECT_EQ(std::filesystem::path(b).filename(), "Screenshot_20240131_93005_2.png");
    EXPECT_EQ(std::filesystem::path(c).filename(), "Screenshot_20240131_93005_3.png");
    // A different hour gives a fresh base name, so the suffix is gone. The hour is not padded: 9
    // gives 93005 and 23 gives 233005.
    t.tm_hour = 23;
    EXPECT_EQ(std::filesystem::path(MyGame::ScreenShotManager::GetSavePath(dir, t)).filename(),
              "Screenshot_20240131_233005.png");
    std::filesystem::remove_all(dir);
}

}  // namespace
