// Binding value records to text labels.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "object_essentials/value_extensions.h"
#include "object_essentials/value_kinds.h"
#include "support/headless_app.h"

using namespace Vantrel::ObjectEssentials;

namespace {

// Binds integer records to a label in two ways, with a format string and with a coroutine that
// animates the text. ShowCount writes an interim text at once, waits a frame and then writes the
// final number, so a test can see both stages by stepping the app between them.
Engine::Routine ShowCount(Engine::Text* text, int value) {
    text->SetText("counting to " + std::to_string(value));
    co_await Engine::NextFrame();
    text->SetText(std::to_string(value));
}

TEST(ValueText, FormattedBindingChangesTheTextOnlyOnTheNextSet) {
    SlidefallTest::HeadlessApp app;
    auto* label = app.World().CreateObject("Label")->AddComponent<Engine::Text>();
    label->SetText("before");
    IntValue score;
    // A temporary record keeps its value in memory, so the test needs no preferences store.
    score.isTemp = true;
    score.SetName("Score");
    ValueExtensions::Bind(score, label, "[{0}]");
    EXPECT_EQ(label->GetText(), "before");
    score.Set(3);
    // The placeholder is filled with the record's name and class, not with the 3 just set.
    EXPECT_EQ(label->GetText(), "[Score (" + score.ClassName() + ")]");
    // A single argument is supplied, so a format that also asks for {1} is refused when binding.
    EXPECT_THROW(ValueExtensions::Bind(score, label, "{0} {1}"), Engine::InvalidOperationError);

    // Adds a typed binding under the same owner, so that UnBind has one to remove from each of the
    // two binders.
    score.Binder().Bind([](int) {}, label);
    ValueExtensions::UnBind<int>(score, label);
    EXPECT_FALSE(score.Binder().HasBinding(label));
    EXPECT_FALSE(score.BaseBinder().HasBinding(label));
}

TEST(ValueText, AnimatedBindingRunsTheRoutineOnTheRunnerWithTheNewValue) {
    SlidefallTest::HeadlessApp app;
    Engine::SceneObject* object = app.World().CreateObject("Label");
    auto* label = object->AddComponent<Engine::Text>();
    IntValue score;
    score.isTemp = true;
    ValueExtensions::Bind<int>(score, label, ShowCount, label);
    score.Set(7);
    // The routine runs up to its first wait inside Set, before any frame has passed.
    EXPECT_EQ(label->GetText(), "counting to 7");
    app.Step(2);
    EXPECT_EQ(label->GetText(), "7");

    Engine::DestroyImmediate(object);
    score.Set(8);  // the label is gone: nothing runs
}

}  // namespace
