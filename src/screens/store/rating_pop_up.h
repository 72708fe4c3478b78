// RatingPopUp: the prompt that asks the player to rate the game, with "rate" and "later"; it may
// be offered once the number of games played passes a stored threshold.
#pragma once

#include <functional>

#include "ui_essentials/panel.h"

namespace Vantrel::Store {

class RatingPopUp : public Vantrel::Essentials::UI::Panel {
  public:
    static constexpr int MIN_GAME_COUNT_AT_START = 5;
    static constexpr int MIN_GAME_COUNT_AFTER_LATER = 50;
    static constexpr const char* NextMinCountKey = "Rating_NextMinCount";

    // The games played so far; the prompt is never available while it is unset.
    static inline std::function<int()> GameCountProvider;

    // The game count that must be exceeded before the prompt is available (stored).
    static int NextMinCount();
    static void SetNextMinCount(int count);
    // Not rated yet, and the provider's count is above NextMinCount.
    static bool Available();

    // "Rate": opens the store page, then hides the prompt.
    void OnClickRate();
    // "Later": the threshold moves 50 games past the current count, then the prompt hides.
    void OnClickLater();
};

}  // namespace Vantrel::Store
