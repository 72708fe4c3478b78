// The daily game's records on the statistics card, on a line of their own under the endless
// game's table: the best daily score, the current streak and the longest.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace MyGame {

class DailyStatsLine : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // "Daily best 420 · streak 3 · longest 5" (as of today, UTC).
    static std::string Line();

    Engine::Ref<Engine::Text> _txtLine;

  protected:
    void OnEnable() override;
};

}  // namespace MyGame
