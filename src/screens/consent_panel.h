// The consent screen among the shared screens: "yes" and "no" close it; the answer is kept nowhere
// and no code shows it yet.
#pragma once

#include "engine/ui/button.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class ConsentPanel : public Vantrel::Essentials::UI::Panel {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    void OnClickYes();
    void OnClickNo();
    // The privacy-policy button: nothing yet.
    void OnClickPrivacy() {}

    Engine::Ref<Engine::Button> _policyBtn;
};

}  // namespace MyGame
