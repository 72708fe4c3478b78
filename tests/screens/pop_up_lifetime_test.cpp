// A pop-up's button handlers end with the pop-up: a button that outlives it calls nothing.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "screens/pop_up_panel.h"
#include "support/headless_app.h"

using MyGame::PopUpPanel;

namespace {

TEST(PopUpPanel, AButtonThatOutlivesThePopUpCallsIntoNothing) {
    SlidefallTest::HeadlessApp app;
    auto* pop = Engine::SceneObject::Create("pop")->AddComponent<PopUpPanel>();
    auto* button = Engine::SceneObject::Create("button")->AddComponent<Engine::Button>();
    pop->_buttons = {button};
    int calls = 0;
    pop->SetMViewModel({"Title", "Message", {{"OK", [&] { ++calls; }}}});
    button->Click();
    EXPECT_EQ(calls, 1);
    Engine::DestroyImmediate(&pop->Owner());
    button->Click();  // would run the freed pop-up's handler
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button->onClick.HasSubscribers());
}

}  // namespace
