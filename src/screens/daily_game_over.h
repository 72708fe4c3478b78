// The daily part of the game-over card. After a daily game: its date (and "PRACTICE" for a replay
// of a counted day) at the top with the day's records (the day's score, the best daily score, the
// streak and the longest), "DAILY BEST" on the best row, and "Share", which hands the result's
// text to the platform and says where it went, showing what was shared. After an endless game:
// the daily streak and the "Daily" button alone.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace MyGame {

class DailyGameOver : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // "Share": the result's text to the share sheet or the clipboard, and what became of it.
    void OnClickShare();
    // The records line for the day in play, or the streak after an endless game.
    static std::string RecordsLine();

    Engine::Ref<Engine::Text> _txtDate;
    Engine::Ref<Engine::Text> _txtRecords;
    Engine::Ref<Engine::Text> _txtShared;
    Engine::Ref<Engine::Text> _txtBestCaption;
    // "Play again" leaves a daily game for the endless one, and says so.
    Engine::Ref<Engine::Text> _txtRestart;
    Engine::Ref<Engine::SceneObject> _shareButton;
    // The "Daily" button: half the row beside "Share" after a daily game, the whole row otherwise.
    Engine::Ref<Engine::RectTransform> _dailyButton;

  protected:
    void OnEnable() override;
};

}  // namespace MyGame
