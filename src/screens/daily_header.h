// The play screen's sign of a daily game: its date under the top bar ("DAILY 2027-03-01", with
// "PRACTICE" for a replay of a day already counted) and "DAILY BEST" on the best box, which then
// shows the best daily score. Empty in the endless game.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace MyGame {

class DailyHeader : public Engine::Component {
  public:
    // _txtDate, then _txtBestCaption.
    void Fields(Engine::FieldVisitor& f) override;
    // The header's date line for the game in play ("" for the endless game).
    static std::string DateLine();

    Engine::Ref<Engine::Text> _txtDate;
    Engine::Ref<Engine::Text> _txtBestCaption;

  protected:
    void OnEnable() override;
};

}  // namespace MyGame
