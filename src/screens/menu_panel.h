// A menu screen with nothing beyond a panel's behaviour; where it appears is editor data.
#pragma once

#include "ui_essentials/panel.h"

namespace MyGame {

class MenuPanel : public Vantrel::Essentials::UI::Panel {};

}  // namespace MyGame
