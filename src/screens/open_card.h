// Opening one card over another: the pause and game-over cards lead to the statistics and
// settings cards, the settings card to the reset confirmation.
#pragma once

#include "ui_essentials/panel.h"

namespace MyGame {

// Shows the T of `from`'s screen manager unless it is already showing.
template <class T>
void OpenCard(const Vantrel::Essentials::UI::Panel& from) {
    T* card = from.GetPanel<T>(false);
    if (card && !card->Showing()) card->Show(true, nullptr);
}

}  // namespace MyGame
