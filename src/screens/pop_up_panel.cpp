/*
 * Fills one reusable pop-up from a view model and routes its button clicks. A confirmation is just
 * a two-button model built here and passed through the same SetMViewModel.
 */
#include "screens/pop_up_panel.h"

#include "engine/scene/scene_object.h"

namespace MyGame {

void PopUpPanel::Fields(Engine::FieldVisitor& f) {
    Panel::Fields(f);
    f("_titleTxt", _titleTxt);
    f("_messageTxt", _messageTxt);
    f("_buttons", _buttons);
}

void PopUpPanel::SetMViewModel(ViewModel model) {
    if (_titleTxt) _titleTxt->SetText(model.Title);
    if (_messageTxt) _messageTxt->SetText(model.Message);
    // Drops the subscriptions of the previous model, then makes one empty place per slot so that
    // index i serves both lists.
    buttonClicks_.clear();
    buttonClicks_.resize(_buttons.size());
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        Engine::Button* button = _buttons[i].Get();
        if (!button) continue;
        // With three slots and two buttons, slots 0 and 1 are filled and slot 2 is switched off.
        // Model buttons beyond the last slot are not shown.
        if (i >= model.Buttons.size()) {
            button->Owner().SetActive(false);
            continue;
        }
        button->Owner().SetActive(true);
        button->onClick.Clear();
        auto action = model.Buttons[i].action;
        buttonClicks_[i] = button->onClick.Connect([this, action] { OnClickButton(action); });
        if (auto* label = button->Owner().GetComponentInChildren<Engine::Text>(true))
            label->SetText(model.Buttons[i].title);
    }
    _mViewModel = std::move(model);
}

void PopUpPanel::OnClickButton(std::function<void()> action) {
    // The hide comes first: in the other order, an action that shows this pop-up again would have
    // its new content hidden at once.
    if (Showing()) Hide(true, nullptr);
    if (action) action();
}

void PopUpPanel::ShowAsConfirmation(const std::string& title, const std::string& message,
                                    std::function<void(bool)> onResulted) {
    ViewModel m;
    m.Title = title;
    m.Message = message;
    m.Buttons.push_back({"No", [onResulted] {
                             if (onResulted) onResulted(false);
                         }});
    m.Buttons.push_back({"Yes", [onResulted] {
                             if (onResulted) onResulted(true);
                         }});
    SetMViewModel(std::move(m));
    if (!Showing()) Show(true, nullptr);
}

}  // namespace MyGame
