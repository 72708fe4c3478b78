// The loading screen shown while a scene loads; it lives with the shared screens.
#pragma once

#include "ui_essentials/panel.h"

namespace MyGame {

class LoadingPanel : public Vantrel::Essentials::UI::Panel {};

}  // namespace MyGame
