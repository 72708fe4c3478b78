// The general pop-up: a title, a message and up to as many buttons as it has slots, described by
// a view model; also a ready-made "No" / "Yes" confirmation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class PopUpPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // What the pop-up shows.
    struct ViewModel {
        struct Button {
            std::string title;
            std::function<void()> action;  // may be empty
        };
        std::string Title;
        std::string Message;
        std::vector<Button> Buttons;
    };

    // The base fields, then _titleTxt, _messageTxt and _buttons.
    void Fields(Engine::FieldVisitor& f) override;

    const ViewModel& MViewModel() const { return _mViewModel; }
    // Fills the labels and the button slots; slots beyond the model's buttons are switched off.
    void SetMViewModel(ViewModel model);
    // Hides the pop-up, then runs `action` when there is one.
    void OnClickButton(std::function<void()> action);
    // Shows "No" (false) and "Yes" (true); the answer comes right after the hide has started.
    void ShowAsConfirmation(const std::string& title, const std::string& message,
                            std::function<void(bool)> onResulted);

    Engine::Ref<Engine::Text> _titleTxt;
    Engine::Ref<Engine::Text> _messageTxt;
    std::vector<Engine::Ref<Engine::Button>> _buttons;

  private:
    ViewModel _mViewModel;
    // One per button slot, for the model shown now: they end with the pop-up.
    std::vector<Engine::Subscription> buttonClicks_;
};

}  // namespace MyGame
