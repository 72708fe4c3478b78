// The game-over screen: the score of the game just ended, the best score, "New best!" when the
// game set the record, and "restart". When it has shown, it asks for an interstitial, and offers
// the rating prompt when no ad interrupted.
#pragma once

#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

namespace MyGame {

class GameOverPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _txtBest, _txtScore and _newBest.
    void Fields(Engine::FieldVisitor& f) override;
    // Writes the score and best labels, counts the game (the rating prompt's count) and shows the
    // screen.
    void Show(bool animate, Callback completed) override;
    // "Restart": reloads the active scene at once, without the loading screen.
    void OnClickRestart();
    // "Statistics": shows the statistics card over this one.
    void OnClickStatistics();

    Engine::Ref<Engine::Text> _txtBest;
    Engine::Ref<Engine::Text> _txtScore;
    Engine::Ref<Engine::SceneObject> _newBest;  // shown only when this game set the record

  protected:
    // Asks for an interstitial; offers the rating prompt when none was shown.
    void OnShowCompleted() override;

  private:
    void WriteLabels();
};

}  // namespace MyGame
