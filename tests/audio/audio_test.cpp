// Audio switches, the toggle buttons, background music across scene loads, and one-shot clips.
#include <gtest/gtest.h>

#include "audio/audio_settings.h"
#include "audio/audio_type.h"
#include "audio/audio_utils.h"
#include "audio/background_music.h"
#include "audio/music_button.h"
#include "audio_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "object_essentials/values.h"

using namespace Vantrel::Audio;
using Vantrel::ObjectEssentials::IValue;
using Vantrel::ObjectEssentials::Values;

namespace {

// Runs the audio switches, the music button, background music and one-shot clips inside a headless
// app. Each test builds its own HeadlessApp from Options(), which points it at the temporary
// resource folder held in res. The app is local to the test body, so it is gone before TearDown
// runs and before the folder is deleted. Switch changes arrive through one subscription: Listen()
// makes it, its callback appends to events, and TearDown drops it. Music() reaches the stored
// value behind the music switch, so a test can compare what is stored with what AudioSettings
// reports.
class AudioFixture : public ::testing::Test {
  protected:
    // Only the restart test passes a folder, and it gives the same one to two apps so that the
    // second reads what the first stored.
    SlidefallTest::HeadlessApp::Options Options(std::filesystem::path prefs = {}) {
        SlidefallTest::HeadlessApp::Options o;
        o.resourceRoot = res.root;
        o.prefsFolder = std::move(prefs);
        return o;
    }
    IValue<bool>* Music() { return Values::Default()->Get<bool>("MUSIC"); }
    std::vector<std::pair<int, bool>> events;
    // Records changes from this call on, so a test calls it after any setup whose changes should
    // not count.
    void Listen() {
        AudioSettings::EnableStateChanged().Subscribe(
            this, [this](int t, bool e) { events.emplace_back(t, e); });
    }
    // The callback holds a pointer to this fixture, so it must be removed before the fixture is
    // destroyed. This also runs after tests that never called Listen().
    void TearDown() override { AudioSettings::EnableStateChanged().Unsubscribe(this); }
    // Built before the test body starts, so a test can add its own files to the folder before it
    // creates the app.
    AudioTest::Resources res;
};

TEST_F(AudioFixture, UnlistedTypeWarnsAndAnswersFalse) {
    SlidefallTest::HeadlessApp app(Options());
    EXPECT_FALSE(AudioSettings::IsEnable(2));
    AudioSettings::SetEnable(2, true);
    AudioSettings::ToggleEnable(2);
    // IsEnable, SetEnable and ToggleEnable each warn once about type 2, hence three.
    EXPECT_EQ(app.Logs().Count(Engine::LogLevel::Warning, "Audio Type:2 Not Found"), 3);
    EXPECT_TRUE(AudioSettings::IsEnable(AudioType::SoundEffect)) << "packaged switches start on";
}

TEST_F(AudioFixture, EnableStateChangedOncePerChangeAfterFirstUse) {
    SlidefallTest::HeadlessApp app(Options());
    Listen();
    Music()->Set(true);  // nobody used the settings yet: they are not bound
    EXPECT_TRUE(events.empty());
    // This first use binds the settings, and its own change is already reported: on to off gives
    // {1, false}, and the second toggle gives {1, true}.
    AudioSettings::ToggleEnable(AudioType::Music);
    AudioSettings::ToggleEnable(AudioType::Music);
    AudioSettings::SetEnable(AudioType::SoundEffect, false);
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, false}, {1, true}, {0, false}}));
    EXPECT_FALSE(AudioSettings::IsEnable(AudioType::SoundEffect));
}

TEST_F(AudioFixture, TypeListedTwiceIsReportedOnceAtLoadAndTheFirstEntryWins) {
    // Type 1 appears twice, first with SOUND_EFFECT and then with MUSIC, so the key it ends up
    // with tells which entry won.
    AudioTest::WriteFile(res.root / "AudioTwice.json",
                         R"({"class": "AudioSettings", "_audioTypeAndValues": [
        {"type": 0, "value": {"key": "SOUND_EFFECT"}},
        {"type": 1, "value": {"key": "SOUND_EFFECT"}},
        {"type": 1, "value": {"key": "MUSIC"}}]})");
    SlidefallTest::HeadlessApp app(Options());
    auto* twice = Engine::Resources::Load<AudioSettings>("AudioTwice");
    ASSERT_NE(twice, nullptr);
    const auto errors = app.Logs().Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("audio type 1"), std::string::npos) << errors[0];
    // Subscribed before InitIfNeeded, so the single event expected below also shows that binding
    // the values raises none. The event is static and therefore covers this second AudioSettings
    // object too.
    Listen();
    twice->InitIfNeeded();
    EXPECT_EQ(twice->_typeVsValues.at(1).Get(), Values::Default()->Get<bool>("SOUND_EFFECT"));
    // Both entries share one value: the later binding (type 1) replaced the earlier one.
    Values::Default()->Get<bool>("SOUND_EFFECT")->Set(false);
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(AudioFixture, MusicButtonClickStoresOffShowsSpriteOneAndStopsTheMusic) {
    SlidefallTest::HeadlessApp app(Options());
    app.LoadScene("Menu");
    app.Step();
    auto* music = app.World().Find("Music")->GetComponent<Engine::AudioSource>();
    auto* buttonObject = app.World().Find("MusicButton");
    auto* button = buttonObject->GetComponent<MusicButton>();
    ASSERT_TRUE(music && button) << app.Problems();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    // Distinct sprites, so that the image shows which one is up.
    auto on = Engine::Sprite::Solid(2, 2, Engine::Color::White()),
         off = Engine::Sprite::Solid(2, 2, Engine::Color::White());
    // Slot 0 is shown while music is on and slot 1 while it is off. The scene file leaves both
    // null.
    button->_musicEnableAndDisableSprites = {on.get(), off.get()};
    Listen();

    // The button is 300 by 300 and anchored to the middle of the canvas, so the press has to land
    // at the centre of the screen.
    app.Down({540, 960});
    app.Up({540, 960});
    app.Step(2);
    EXPECT_FALSE(Music()->Get());
    // One press and release must toggle once; a toggle on both would add {1, true}.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, false}}));
    EXPECT_EQ(buttonObject->GetComponent<Engine::Image>()->GetSprite(), off.get());
    EXPECT_FALSE(music->IsPlaying());

    // Clicks the component directly, with no Step before the checks, so the music and the sprite
    // must both change within the call.
    buttonObject->GetComponent<Engine::Button>()->Click();
    EXPECT_TRUE(music->IsPlaying()) << "switching on starts the music at once";
    EXPECT_EQ(buttonObject->GetComponent<Engine::Image>()->GetSprite(), on.get());
}

TEST_F(AudioFixture, MusicSwitchedOffSurvivesARealRestart) {
    // Lives outside the fixture's resource folder because both apps share it, so the test removes
    // it itself at the end.
    const auto prefs = SlidefallTest::MakeTempFolder("audio-restart");
    std::string id;
    {
        SlidefallTest::HeadlessApp app(Options(prefs));
        app.LoadScene("Menu");
        app.Step();
        // The id is the key under which the preference is stored; it is kept in a string that
        // outlives the first app.
        id = dynamic_cast<Vantrel::ObjectEssentials::Value<>*>(Music())->id;
        app.Down({540, 960});
        app.Up({540, 960});
        app.Step(2);
        ASSERT_FALSE(AudioSettings::IsEnable(AudioType::Music)) << app.Problems();
    }
    {
        SlidefallTest::HeadlessApp app(Options(prefs));
        // The default of -1 tells a missing entry from a stored 0. It is read before the scene
        // loads, so nothing in the scene can have written it.
        EXPECT_EQ(Engine::Prefs::GetInt(id, -1), 0) << "the stored integer under the record's id";
        app.LoadScene("Menu");
        app.Step();
        EXPECT_FALSE(Music()->Get());
        EXPECT_FALSE(app.World().Find("Music")->GetComponent<Engine::AudioSource>()->IsPlaying());
        // IsPlaying alone would also be false for music that started and was then stopped; an
        // empty clip list rules that out.
        EXPECT_TRUE(app.SoundClips().empty()) << "the music never started";
    }
    std::filesystem::remove_all(prefs);
}

TEST_F(AudioFixture, KeptMusicStaysOneInstancePerIdAcrossAllowedScenesAndLeavesOtherwise) {
    SlidefallTest::HeadlessApp app(Options());
    app.LoadScene("Menu");
    app.Step();
    BackgroundMusic* first = BackgroundMusic::Registered("bgm");
    ASSERT_NE(first, nullptr) << app.Problems();
    // The Ref can tell later that the object was destroyed, which the raw pointer cannot.
    Engine::Ref<BackgroundMusic> kept(first);

    app.LoadScene("Game");
    app.Step();
    EXPECT_EQ(BackgroundMusic::Registered("bgm"), first);
    // Game brings its own Music with the same _id, so a count of one means the newcomer went and
    // the kept one stayed.
    EXPECT_EQ(app.World().FindObjectsOfType<BackgroundMusic>().size(), 1u);
    EXPECT_TRUE(first->GetComponent<Engine::AudioSource>()->IsPlaying());
    // The Game copy started its source before it went; the kept one never restarted.
    EXPECT_EQ(app.SoundClips(), (std::vector<std::string>{"Audio/music", "Audio/music"}));

    // Other is scene 2 in the build list, outside the allowed scenes 0 and 1, so the kept music
    // has to go and free its id.
    app.LoadScene("Other");
    app.Step();
    EXPECT_FALSE(kept.Alive());
    EXPECT_EQ(BackgroundMusic::Registered("bgm"), nullptr);
    app.LoadScene("Game");
    app.Step();
    EXPECT_NE(BackgroundMusic::Registered("bgm"), nullptr)
        << "a later allowed scene registers anew";
}

TEST_F(AudioFixture, MusicNotKeptIgnoresAllowedScenesAndStaysOffWhileSwitchedOff) {
    SlidefallTest::HeadlessApp app(Options());
    // Switched off before the component exists, so the music has to read the current state when it
    // starts and cannot rely on a change event.
    AudioSettings::SetEnable(AudioType::Music, false);
    Engine::SceneObject* o = app.World().CreateObject("Loose");
    auto* source = o->AddComponent<Engine::AudioSource>();
    auto clip = Engine::AudioClip::Make("Audio/loose", 5);
    source->SetClip(clip.get());
    Engine::Ref<BackgroundMusic> music(
        o->AddComponent<BackgroundMusic>());  // not kept, no allowed scene
    app.Step();
    // An empty allowed list would exclude every scene if it were applied, so surviving the step
    // shows that it is ignored for music that is not kept.
    EXPECT_TRUE(music);
    EXPECT_FALSE(source->IsPlaying());
    AudioSettings::SetEnable(AudioType::Music, true);
    // No Step comes in between: the switch itself starts the source.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioFixture, PlayClipAtPointMakesAClipObjectThatGoesWhenAsked) {
    SlidefallTest::HeadlessApp app(Options());
    auto clip = Engine::AudioClip::Make("Audio/ping", 0.1);
    // The last argument, false, keeps the object after its clip ends; the call below leaves it at
    // its default, which removes the object.
    Engine::Ref<Engine::AudioSource> kept(
        AudioUtils::PlayClipAtPoint(clip.get(), {1, 2, 0}, false));
    Engine::Ref<Engine::AudioSource> gone(AudioUtils::PlayClipAtPoint(clip.get(), {0, 0, 0}));
    EXPECT_EQ(kept->Owner().Name(), "Clip");
    EXPECT_EQ(kept->transform().Position(), (Engine::Vector3{1, 2, 0}));
    EXPECT_TRUE(kept->IsPlaying());
    // Three times the clip's 0.1 s, so the removal is well past due.
    app.RunFor(0.3);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone.Alive());
}

}  // namespace
