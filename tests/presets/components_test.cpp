// Preset components on scene elements: applying at start, re-applying on a collection change,
// a switch driving a behaviour.
#include <gtest/gtest.h>

#include "components_fixture.h"

using namespace ComponentsTesting;

namespace {

// Runs one preset of each kind through the same two stages: a step that applies the first values,
// then edits that must reach the elements with no further step.
TEST_F(ComponentsTest, EachPresetAppliesAtStartAndAgainOnUpdated) {
    auto* tinted = Object()->AddComponent<Engine::SpriteRenderer>();
    AddPreset<ColorPreset>(&tinted->Owner(), "TINT");
    auto* icon = Object()->AddComponent<Engine::Image>();
    AddPreset<SpritePreset>(&icon->Owner(), "ICON");
    auto* title = Object()->AddComponent<Engine::Text>();
    AddPreset<TextPreset>(&title->Owner(), "TITLE")->SetFormat("Game: {0}");
    auto* rounded = Object()->AddComponent<Engine::TextMesh>();
    // With no format set, the number is shown rounded to a whole: 12.6 becomes 13. The next preset
    // reads the same key with one decimal.
    AddPreset<ValuePreset>(&rounded->Owner(), "SCORE");
    auto* decimal = Object()->AddComponent<Engine::Text>();
    AddPreset<ValuePreset>(&decimal->Owner(), "SCORE")->SetFormat("{0:F1}");
    Engine::SceneObject* panel = Object("Panel");
    // No target kind is set, so the preset switches the object it sits on, and SHOW = false hides
    // the panel.
    AddPreset<BoolPreset>(panel, "SHOW");
    app_->Step();

    EXPECT_EQ(tinted->GetColor(), kTeal);
    EXPECT_EQ(icon->GetSprite(), sprite_.get());
    EXPECT_EQ(title->GetText(), "Game: Slidefall");
    EXPECT_EQ(rounded->GetText(), "13");
    EXPECT_EQ(decimal->GetText(), "12.6");
    EXPECT_FALSE(panel->ActiveSelf());

    // Edit rewrites entry 0 and runs the collection's pass, which raises Updated; the presets
    // apply inside that call.
    Edit(*colors_, kCoral);
    Edit(*sprites_, Engine::Ref<Engine::Sprite>(other_.get()));
    Edit(*texts_, std::string("Again"));
    Edit(*values_, 7.25f);
    EXPECT_EQ(tinted->GetColor(), kCoral);
    EXPECT_EQ(icon->GetSprite(), other_.get());
    EXPECT_EQ(title->GetText(), "Game: Again");
    EXPECT_EQ(rounded->GetText(), "7");
    // 7.25 is exact in binary, so this is a true tie: rounding half to even would give 7.2.
    EXPECT_EQ(decimal->GetText(), "7.3") << "halves round away from zero";
    EXPECT_TRUE(app_->Logs().Messages(Engine::LogLevel::Error).empty()) << app_->Problems();
}

TEST_F(ComponentsTest, ColorPresetKeepsAlphaAndIgnoresChangesWhileDisabled) {
    auto* image = Object()->AddComponent<Engine::Image>();
    // The alpha 0.5 must be set before the step, since the preset keeps whatever alpha the image
    // has when it applies. The colour's own alpha of 1 is dropped.
    image->SetColor({1, 1, 1, 0.5f});
    auto* keep = AddPreset<ColorPreset>(&image->Owner(), "TINT");
    keep->SetIgnoreAlpha(true);
    auto* sprite = Object()->AddComponent<Engine::SpriteRenderer>();
    auto* off = AddPreset<ColorPreset>(&sprite->Owner(), "TINT");
    app_->Step();
    EXPECT_EQ(image->GetColor(), (Color{kTeal.r, kTeal.g, kTeal.b, 0.5f}));

    // Switched off after it has applied once, so the sprite stays teal while the image follows the
    // same edit to coral.
    off->SetActive(false);
    Edit(*colors_, kCoral);
    EXPECT_EQ(sprite->GetColor(), kTeal);
    EXPECT_EQ(image->GetColor(), (Color{kCoral.r, kCoral.g, kCoral.b, 0.5f}));
    // Finds the preset from the image and the value type, so game code needs no pointer to it. The
    // image's red stays at coral's 1 instead of going back to teal's 0.1.
    PresetExtensions::DisablePresetIfExist<Color>(image);
    Edit(*colors_, kTeal);
    EXPECT_EQ(image->GetColor().r, kCoral.r) << "game code took the image over";
}

TEST_F(ComponentsTest, BoolPresetSwitchesABehaviourAndForceUpdateReapplies) {
    Engine::SceneObject* holder = Object();
    auto* renderer = holder->AddComponent<Engine::SpriteRenderer>();
    auto* toBehaviour = AddPreset<BoolPreset>(holder, "SHOW");
    // The preset now drives the renderer's enabled flag, and its own object stays active although
    // SHOW is false.
    toBehaviour->SetTargetKind(BoolPreset::Target::Behavior);
    toBehaviour->SetBehaviour(renderer);
    auto* unset = AddPreset<BoolPreset>(Object("Unset"), "SHOW");
    // The kind is set but no behaviour is given. The preset must not fall back to switching its
    // own object.
    unset->SetTargetKind(BoolPreset::Target::Behavior);
    Engine::SceneObject* panel = Object("Panel");
    AddPreset<BoolPreset>(panel, "SHOW");
    app_->Step();
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_TRUE(unset->Owner().ActiveSelf()) << "no behaviour set: nothing happens";
    EXPECT_FALSE(panel->ActiveSelf());

    // The hidden panel no longer hears Updated; ForceUpdate lets it evaluate again.
    bools_->keyAndValues[0].value = true;
    // The map is already built, so the edited entry is not read until the map is rebuilt.
    // Refreshing has to come before ForceUpdate, or the panel would evaluate the old value.
    bools_->RefreshDictionary();
    bools_->ForceUpdate();
    EXPECT_TRUE(panel->ActiveSelf());
    bools_->keyAndValues[0].value = false;
    bools_->RefreshDictionary();
    bools_->ForceUpdate();
    EXPECT_FALSE(panel->ActiveSelf()) << "activated, then switched off again by its value";
}

}  // namespace
