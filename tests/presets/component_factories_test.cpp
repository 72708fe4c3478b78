// Preset components: the element each factory picks, a manual target on another object, and the
// no-collection report.
#include <gtest/gtest.h>

#include "components_fixture.h"

using namespace ComponentsTesting;

namespace {

// Covers both ways the factories are used: by a preset that looks for its own target during the
// step, and by direct calls given an element or a preset.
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
    // Presets look up their target and apply in this step, so the elements and keys above must be
    // in place before it. The image was added before the sprite renderer, yet the renderer gets
    // the colour.
    app_->Step();
    EXPECT_EQ(renderer->GetColor(), kTeal);
    EXPECT_NE(both->GetComponent<Engine::Image>()->GetColor(), kTeal);
    EXPECT_EQ(mesh->GetColor(), kTeal) << "a mesh renderer comes before a camera";
    EXPECT_NE(cam->GetComponent<Engine::Camera>()->BackgroundColor(), kTeal);
    EXPECT_NE(c->Target(), nullptr);

    Engine::SceneObject* texts = Object();
    texts->AddComponent<Engine::TextMesh>();
    auto* label = texts->AddComponent<Engine::Text>();
    // The object also has a Text. Passing the TextMesh itself makes the factory take that element
    // rather than search by kind.
    auto textable = TextableComponentFactory::Create(texts->GetComponent<Engine::TextMesh>());
    textable->SetText("x");
    EXPECT_EQ(texts->GetComponent<Engine::TextMesh>()->GetText(), "x") << "the given element first";
    auto fontable = FontableComponentFactory::Create(c);  // no text kind on that object
    // The object of c has an image and a sprite renderer but no text element, so the result is
    // null and callers must check it before use.
    EXPECT_EQ(fontable, nullptr);
    // A preset is not a text element itself, so the factory goes on to search the object the
    // preset sits on.
    auto fromPreset = FontableComponentFactory::Create(AddPreset<TextPreset>(texts, ""));
    ASSERT_NE(fromPreset, nullptr);
    fromPreset->SetFont(nullptr);
    TextableComponentFactory::Create(label)->SetText("label");
    EXPECT_EQ(label->GetText(), "label");
    // The object also has an image that could show a sprite; the sprite renderer comes first here
    // too.
    auto spritable = SpritableComponentFactory::Create(c);
    spritable->SetSprite(sprite_.get());
    EXPECT_EQ(renderer->GetSprite(), sprite_.get());
}

TEST_F(ComponentsTest, ManualTargetDrivesAnotherObjectsElement) {
    auto* far = Object("Far")->AddComponent<Engine::Image>();
    auto* near = Object("Near")->AddComponent<Engine::SpriteRenderer>();
    // The preset sits on the object with the sprite renderer, which the automatic lookup would
    // pick. Both the flag and the target are set before the step that applies the preset.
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
    // The fixture serves colours, floats, strings, bools and sprites, but nothing for int, so this
    // preset finds no collection.
    AddPreset<IntPreset>(&text->Owner(), "LEVEL");
    app_->Step();
    EXPECT_EQ(text->GetText(), "unchanged");
    EXPECT_GE(app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered"), 1);
    // The step may report more than once, so the count is taken here; destroying the object must
    // then add exactly one report.
    const int before = app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered");
    app_->World().DestroyImmediate(&text->Owner());
    EXPECT_EQ(app_->Logs().Count(Engine::LogLevel::Error, "Presets Not Registered"), before + 1);
}

}  // namespace
