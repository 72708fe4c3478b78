// Keys and pads on the screens: on the card in front, the arrows move a focus ring between its
// buttons, Confirm presses the focused one and Back presses the card's back button (every card
// has one; on the game-over card it is "Play again"). With no card up, Back or Pause opens the
// pause card; nothing here ever quits the game. A full-screen ad takes every key while it is up:
// its close button has the ring, and Confirm or Back close it once it may be closed. The focus
// ring is drawn only while keys are in use.
#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/nav_input.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class CardNavigator : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The card in front that keys act on, or nullptr during play.
    Vantrel::Essentials::UI::Panel* TopCard() const;
    // The button with the focus, or nullptr.
    Engine::Button* Focused() const { return focused_.Get(); }
    // The card's buttons in reading order (top to bottom, then left to right) that can be
    // pressed now.
    static std::vector<Engine::Button*> Buttons(const Vantrel::Essentials::UI::Panel& card);
    // The button an arrow moves the focus to from `from`: the nearest of `buttons` that lies
    // that way on the card, or nullptr when none does.
    static Engine::Button* Neighbour(const std::vector<Engine::Button*>& buttons,
                                     const Engine::Button& from, NavInput::Action direction);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

  private:
    void OnAd();
    void OnCard(Vantrel::Essentials::UI::Panel& card);
    void OnPlay();
    void ShowRing(Engine::Button* on, bool show);

    Engine::Ref<Engine::Sprite> _ringSprite;
    Engine::Color _ringColor{1.0f, 0.71f, 0.0f, 1};

    Engine::Ref<Engine::Button> focused_;
    Engine::Ref<Vantrel::Essentials::UI::Panel> focusedCard_;
    // Each card still up under the one in front, bottom first, with the button it had the focus
    // on when the card over it came up (the one that opened it, when keys opened it).
    struct Covered {
        Engine::Ref<Vantrel::Essentials::UI::Panel> card;
        Engine::Ref<Engine::Button> focused;
    };
    std::vector<Covered> covered_;
    Engine::Ref<Engine::Image> ring_;
    // The open full-screen ad's close button, while the ad is up and the button is there.
    Engine::Ref<Engine::Button> adClose_;
};

}  // namespace MyGame
