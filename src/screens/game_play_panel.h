// The play screen: the score and the best score at the top, and the "more" button.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/text.h"
#include "ui_essentials/panel.h"

class LevelManager;

namespace MyGame {

class GamePlayPanel : public Vantrel::Essentials::UI::Panel {
  public:
    // The base fields, then _txtScore and _txtBestScore.
    void Fields(Engine::FieldVisitor& f) override;
    // The live level manager.
    ::LevelManager* LevelManager() const;
    // Shows `score`, and the stored best (already updated by the level manager).
    void UpdateScoreUI(int score);
    // The "more" button: shows the manager's more screen.
    void OnClickMore();

    Engine::Ref<Engine::Text> _txtScore;
    Engine::Ref<Engine::Text> _txtBestScore;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Subscription scoreChanged_;  // while enabled
};

}  // namespace MyGame
