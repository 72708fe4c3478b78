// Preset components on scene elements: applying at start, re-applying on a collection change,
// the element each factory picks, and the no-collection report.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presets/bool_preset.h"
#include "presets/bool_presets.h"
#include "presets/color_preset.h"
#include "presets/color_presets.h"
#include "presets/element_adapters.h"
#include "presets/formatted_text_preset.h"
#include "presets/preset_extensions.h"
#include "presets/preset_format.h"
#include "presets/sprite_preset.h"
#include "presets/sprite_presets.h"
#include "presets/text_presets.h"
#include "presets/value_presets.h"
#include "presets_fixture.h"
#include "support/headless_app.h"

using namespace Vantrel::Presets;
using Engine::Color;

namespace {

const Color kTeal{0.1f, 0.6f, 0.6f, 1};
const Color kCoral{1, 0.35f, 0.37f, 1};

class ComponentsTest : public PresetsTest::PresetsFixture {
  protected:
    void SetUp() override {
        PresetsFixture::SetUp();
        app_ = std::make_unique<SlidefallTest::HeadlessApp>();
        colors_ = Make<ColorPresets, Color>({{"TINT", kTeal}});
        values_ = Make<ValuePresets, float>({{"SCORE", 12.6f}});
        texts_ = Make<TextPresets, std::string>({{"TITLE", std::string("Slidefall")}});
        bools_ = Make<BoolPresets, bool>({{"SHOW", false}});
        sprite_ = Engine::Sprite::Solid(4, 4, Color::White());
        other_ = Engine::Sprite::Solid(2, 2, Color::White());
        sprites_ = Make<SpritePresets, Engine::Ref<Engine::Sprite>>({{"ICON", sprite_.get()}});
        PresetServer::Set<Color>(colors_.get());
        PresetServer::Set<float>(values_.get());
        PresetServer::Set<std::string>(texts_.get());
        PresetServer::Set<bool>(bools_.get());
        PresetServer::Set<Engine::Ref<Engine::Sprite>>(sprites_.get());
    }
    void TearDown() override {
        app_.reset();
        PresetsFixture::TearDown();
    }
    Engine::SceneObject* Object(const char* name = "Element") {
        return app_->World().CreateObject(name);
    }
    template <class P>
    P* AddPreset(Engine::SceneObject* o, const char* key) {
        auto* p = o->AddComponent<P>();
        p->info.key = key;
        return p;
    }
    // Changes an own entry and runs the collection's pass, as a live edit does.
    template <class C, class V>
    static void Edit(C& c, V value) {
        c.keyAndValues[0].value = value;
        c.OnValidate();
    }

    std::unique_ptr<SlidefallTest::HeadlessApp> app_;
    std::unique_ptr<ColorPresets> colors_;
    std::unique_ptr<ValuePresets> values_;
    std::unique_ptr<TextPresets> texts_;
    std::unique_ptr<BoolPresets> bools_;
    std::unique_ptr<SpritePresets> sprites_;
    std::unique_ptr<Engine::Sprite> sprite_, other_;
};

TEST_F(ComponentsTest, EachPresetAppliesAtStartAndAgainOnUpdated) {
    auto* tinted = Object()->AddComponent<Engine::SpriteRenderer>();
    AddPreset<ColorPreset>(&tinted->Owner(), "TINT");
    auto* icon = Object()->AddComponent<Engine::Image>();
    AddPreset<SpritePreset>(&icon->Owner(), "ICON");
    auto* title = Object()->AddComponent<Engine::Text>();
    AddPreset<TextPreset>(&title->Owner(), "TITLE")->SetFormat("Game: {0}");
    auto* rounded = Object()->AddComponent<Engine::TextMesh>();
    AddPreset<ValuePreset>(&rounded->Owner(), "SCORE");
    auto* decimal = Object()->AddComponent<Engine::Text>();
    AddPreset<ValuePreset>(&decimal->Owner(), "SCORE")->SetFormat("{0:F1}");
    Engine::SceneObject* panel = Object("Panel");
    AddPreset<BoolPreset>(panel, "SHOW");
    app_->Step();

    EXPECT_EQ(tinted->GetColor(), kTeal);
    EXPECT_EQ(icon->GetSprite(), sprite_.get());
    EXPECT_EQ(title->GetText(), "Game: Slidefall");
    EXPECT_EQ(rounded->GetText(), "13");
    EXPECT_EQ(decimal->GetText(), "12.6");
    EXPECT_FALSE(panel->ActiveSelf());

    Edit(*colors_, kCoral);
    Edit(*sprites_, Engine::Ref<Engine::Sprite>(other_.get()));
    Edit(*texts_, std::string("Again"));
    Edit(*values_, 7.25f);
    EXPECT_EQ(tinted->GetColor(), kCoral);
    EXPECT_EQ(icon->GetSprite(), other_.get());
    EXPECT_EQ(title->GetText(), "Game: Again");
    EXPECT_EQ(rounded->GetText(), "7");
    EXPECT_EQ(decimal->GetText(), "7.3") << "halves round away from zero";
    EXPECT_TRUE(app_->Logs().Messages(Engine::LogLevel::Error).empty()) << app_->Problems();
}

TEST_F(ComponentsTest, ColorPresetKeepsAlphaAndIgnoresChangesWhileDisabled) {
    auto* image = Object()->AddComponent<Engine::Image>();
    image->SetColor({1, 1, 1, 0.5f});
    auto* keep = AddPreset<ColorPreset>(&image->Owner(), "TINT");
    keep->SetIgnoreAlpha(true);
    auto* sprite = Object()->AddComponent<Engine::SpriteRenderer>();
    auto* off = AddPreset<ColorPreset>(&sprite->Owner(), "TINT");
    app_->Step();
    EXPECT_EQ(image->GetColor(), (Color{kTeal.r, kTeal.g, kTeal.b, 0.5f}));

    off->SetActive(false);
    Edit(*colors_, kCoral);
    EXPECT_EQ(sprite->GetColor(), kTeal);
    EXPECT_EQ(image->GetColor(), (Color{kCoral.r, kCoral.g, kCoral.b, 0.5f}));
    PresetExtensions::DisablePresetIfExist<Color>(image);
    Edit(*colors_, kTeal);
    EXPECT_EQ(image->GetColor().r, kCoral.r) << "game code took the image over";
}

TEST_F(ComponentsTest, FactoriesPickTheFirstKindInTheirOrder) {
    // Every kind later in the order is added first, so the order of addition cannot decide.
    Engine::SceneObject* both = Object();
    both->AddComponent<Engine::Image>();
    auto* renderer = both->AddComponent<Engine::SpriteRenderer>();
    auto* c = AddPreset<ColorPreset>(both, "TINT");
    Engine::SceneObject* cam = Object();
    cam->AddComponent<Engine::Camera>();
    auto* mesh = cam->AddComponent<Engine::MeshRenderer>();
    AddPreset<ColorPreset>(cam, "TINT");
    app_->Step();
    EXPECT_EQ(renderer->GetColor(), kTeal);
    EXPECT_NE(both->GetComponent<Engine::Image>()->GetColor(), kTeal);
    EXPECT_EQ(mesh->GetColor(), kTeal) << "a mesh renderer comes before a camera";
    EXPECT_NE(cam->GetComponent<Engine::Camera>()->BackgroundColor(), kTeal);
    EXPECT_NE(c->Target(), nullptr);

    Engine::SceneObject* texts = Object();
    texts->AddComponent<Engine::TextMesh>();
    auto* label = texts->AddComponent<Engine::Text>();
    auto textable = TextableComponentFactory::Create(texts->GetComponent<Engine::TextMesh>());
    textable->SetText("x");
    EXPECT_EQ(texts->GetComponent<Engine::TextMesh>()->GetText(), "x") << "the given element first";
    auto fontable = FontableComponentFactory::Create(c);  // no text kind on that object
    EXPECT_EQ(fontable, nullptr);
    auto fromPreset = FontableComponentFactory::Create(AddPreset<TextPreset>(texts, ""));
    ASSERT_NE(fromPreset, nullptr);
    fromPreset->SetFont(nullptr);
    TextableComponentFactory::Create(label)->SetText("label");
    EXPECT_EQ(label->GetText(), "label");
    auto spritable = SpritableComponentFactory::Create(c);
    spritable->SetSprite(sprite_.get());
    EXPECT_EQ(renderer->GetSprite(), sprite_.get());
}

TEST_F(ComponentsTest, ManualTargetDrivesAnotherObjectsElement) {
    auto* far = Object("Far")->AddComponent<Engine::Image>();
    auto* near = Object("Near")->AddComponent<Engine::SpriteRenderer>();
    auto* p = AddPreset<ColorPreset>(&near->Owner(), "TINT");
    p->manualTarget = true;
    p->target = far;
    app_->Step();
    EXPECT_EQ(far->GetColor(), kTeal);
    EXPECT_NE(near->GetColor(), kTeal);
}

TEST_F(ComponentsTest, NoCollectionIsReportedAndNothingApplied) {
    auto* text = Object()->AddComponent<Engine::Text>();
    text->SetText("unchanged");
    AddPreset<IntPreset>(&text->Owner(), "LEVEL");
    app_->Step();
    EXPECT_EQ(text->GetText(), "unchanged");
    EXPECT_GE(app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered"), 1);
    const int before = app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered");
    app_->World().DestroyImmediate(&text->Owner());
    EXPECT_EQ(app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered"), before + 1);
}

TEST_F(ComponentsTest, BoolPresetSwitchesABehaviourAndForceUpdateReapplies) {
    Engine::SceneObject* holder = Object();
    auto* renderer = holder->AddComponent<Engine::SpriteRenderer>();
    auto* toBehaviour = AddPreset<BoolPreset>(holder, "SHOW");
    toBehaviour->SetTargetKind(BoolPreset::Target::Behavior);
    toBehaviour->SetBehaviour(renderer);
    auto* unset = AddPreset<BoolPreset>(Object("Unset"), "SHOW");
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
    bools_->RefreshDictionary();
    bools_->ForceUpdate();
    EXPECT_TRUE(panel->ActiveSelf());
    bools_->keyAndValues[0].value = false;
    bools_->RefreshDictionary();
    bools_->ForceUpdate();
    EXPECT_FALSE(panel->ActiveSelf()) << "activated, then switched off again by its value";
}

TEST(PresetFormat, PlaceholdersAndNumbers) {
    struct Case {
        const char* format;
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {"{0:F0}", 12.6f, "13"},
        {"{0:F0}", 2.5f, "3"},
        {"{0:F0}", -2.5f, "-3"},
        {"{0:F1}", 12.6f, "12.6"},
        {"{0}", 12.6f, "12.6"},
        {"x{0:F2}y", 1, "x1.00y"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:D3}", 7, "007"},
        {"{{0}} {0}", 4, "{0} 4"},
        {"{0:Q}", 1, "{0:Q}"},
        {"{1}", 1, "{1}"},
        {"{0:F0}", -0.4f, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatPreset(c.format, c.value), c.expected) << c.format;
    EXPECT_EQ(FormatPreset("Best: {0}", std::string("42")), "Best: 42");
    EXPECT_EQ(FormatPreset("{0:F0}", 3), "3");
}

}  // namespace
