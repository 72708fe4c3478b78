// The game's music and sound as a player meets them: the music starts with the splash, goes on
// into the play scene without a restart, keeps playing through "play again" and follows the pause
// card's switch; the sound switch of the pause card outlives the program and silences the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio/audio_settings.h"
#include "audio/audio_type.h"
#include "audio/background_music.h"
#include "board/board_audio.h"
#include "board/board_logic_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "screens/game_play_panel.h"
#include "screens_fixture.h"

using Vantrel::Audio::BackgroundMusic;

namespace {

constexpr const char* kMusicId = "music_loop";
constexpr const char* kMusicClip = "Audio/music_loop";

long MusicStarts(SlidefallTest::HeadlessApp& app) {
    const auto clips = app.SoundClips();
    return std::count(clips.begin(), clips.end(), kMusicClip);
}

TEST(Music, StartsWithTheSplashAndGoesOnIntoThePlayScene) {
    SlidefallTest::HeadlessApp::Options o;
    o.scene = "Splash";
    ScreensTest::Game g(false, o);
    BackgroundMusic* music = BackgroundMusic::Registered(kMusicId);
    ASSERT_NE(music, nullptr) << g.app->Problems();
    auto* source = music->GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    // At full volume like the effects: the baker levels it under them (and fails when not).
    EXPECT_EQ(source->Volume(), BoardAudio::Volume);
    Engine::Ref<BackgroundMusic> kept(music);
    ASSERT_TRUE(g.app->RunUntil(
        [&] { return g.app->World().Scenes().ActiveScene()->Name() == "Main"; }, 300));
    g.app->Step(2);
    EXPECT_TRUE(kept.Alive());
    EXPECT_EQ(BackgroundMusic::Registered(kMusicId), music);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(g.app->World().FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_EQ(g.app->Problems(), "");
}

TEST(Music, KeepsPlayingThroughPlayAgainAndFollowsThePauseCardSwitch) {
    ScreensTest::Game g(false);
    BackgroundMusic* music = BackgroundMusic::Registered(kMusicId);
    ASSERT_NE(music, nullptr) << g.app->Problems();
    auto* source = music->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(source && source->IsPlaying());
    Engine::Ref<BackgroundMusic> kept(music);

    // Lose, then "Play again" with the finger.
    g.FillBoard();
    ASSERT_GT(g.FramesUntilShown(g.Over()), 0);
    g.app->RunFor(1);
    Engine::Button* restart = g.ButtonNamed("overRestart");
    ASSERT_NE(restart, nullptr);
    Engine::Ref<MyGame::GameOverPanel> oldScreen(g.Over());
    const long startsBefore = MusicStarts(*g.app);
    g.Tap(g.ScreenCentreOf(restart->Owner()));
    // Through the fade, the new scene's start and some frames of it.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(kept.Alive());
        EXPECT_TRUE(source->IsPlaying()) << "frame " << frame;
        g.app->Step();
    }
    ASSERT_FALSE(oldScreen) << "the tap started a new game";
    EXPECT_EQ(BackgroundMusic::Registered(kMusicId), music) << "the same music goes on";
    EXPECT_EQ(g.app->World().FindObjectsOfType<BackgroundMusic>().size(), 1u);
    // Only the new scene's own copy started before it gave way; the kept one never restarted.
    EXPECT_EQ(MusicStarts(*g.app) - startsBefore, 1);

    g.Screens()->GetGamePlayPanel()->OnClickMore();
    g.app->RunFor(0.5);
    Engine::Button* musicSwitch = g.ButtonNamed("moreMusic");
    ASSERT_NE(musicSwitch, nullptr);
    const Engine::Vector2 at = g.ScreenCentreOf(musicSwitch->Owner());
    g.Tap(at);
    EXPECT_FALSE(BackgroundMusic::IsMusicEnable());
    EXPECT_FALSE(source->IsPlaying()) << "switched off";
    g.Tap(at);
    EXPECT_TRUE(BackgroundMusic::IsMusicEnable());
    EXPECT_TRUE(source->IsPlaying()) << "switched on again";
    EXPECT_EQ(BackgroundMusic::Registered(kMusicId), music);
    EXPECT_EQ(g.app->Problems(), "");
}

TEST(Sound, ThePauseCardSwitchOutlivesTheProgramAndSilencesTheGame) {
    const auto prefs = SlidefallTest::MakeTempFolder("slidefall-sound-switch");
    SlidefallTest::HeadlessApp::Options o;
    o.prefsFolder = prefs;
    {
        ScreensTest::Game g(false, o);
        g.Screens()->GetGamePlayPanel()->OnClickMore();
        g.app->RunFor(0.5);
        Engine::Button* sound = g.ButtonNamed("moreSound");
        ASSERT_NE(sound, nullptr);
        g.Tap(g.ScreenCentreOf(sound->Owner()));
        EXPECT_FALSE(Vantrel::Audio::AudioSettings::IsEnable(Vantrel::Audio::SoundEffect));
    }
    {
        ScreensTest::Game g(false, o);
        EXPECT_FALSE(Vantrel::Audio::AudioSettings::IsEnable(Vantrel::Audio::SoundEffect))
            << "the switch came back on after a restart";
        // The board fills as a lost game's last turn fills it: the game-over fall sounds then.
        auto* logic = g.app->World().FindObjectOfType<BoardLogicController>();
        ASSERT_NE(logic, nullptr);
        logic->Filled.Invoke();
        ASSERT_GT(g.FramesUntilShown(g.Over()), 0);
        const auto clips = g.app->SoundClips();
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "Audio/game_over"), 0)
            << "a sound with sound switched off";
        EXPECT_GT(MusicStarts(*g.app), 0) << "the music has its own switch";
        // Back on for whatever runs next in this process.
        Vantrel::Audio::AudioSettings::SetEnable(Vantrel::Audio::SoundEffect, true);
    }
    std::error_code ec;
    std::filesystem::remove_all(prefs, ec);
}

}  // namespace
