/*
 * Decides when the rating prompt may be offered and handles its two answers, from the stored rated
 * flag, the stored threshold and the provider's game count.
 */
#include "screens/store/rating_pop_up.h"

#include "screens/store/pref_manager.h"
#include "screens/store/rating_button.h"

namespace Vantrel::Store {

int RatingPopUp::NextMinCount() {
    return PrefManager::GetInt(NextMinCountKey, MIN_GAME_COUNT_AT_START);
}
void RatingPopUp::SetNextMinCount(int count) {
    PrefManager::SetInt(NextMinCountKey, count);
}

bool RatingPopUp::Available() {
    if (RatingButton::Rated()) return false;
    const int threshold = NextMinCount();
    // Strictly greater: with the starting threshold of 5, the prompt becomes available at 6 games.
    return GameCountProvider && GameCountProvider() > threshold;
}

void RatingPopUp::OnClickRate() {
    RatingButton::OpenUrl();
    if (Showing()) Hide(true, nullptr);
}

void RatingPopUp::OnClickLater() {
    // Pressed at 12 games, this stores 62, so the prompt is available again from 63.
    SetNextMinCount((GameCountProvider ? GameCountProvider() : 0) + MIN_GAME_COUNT_AFTER_LATER);
    if (Showing()) Hide(true, nullptr);
}

}  // namespace Vantrel::Store
