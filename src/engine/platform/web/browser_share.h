// A short text handed to the player's other apps from a browser tab: the browser's share sheet
// where it has one (phones), else the system clipboard. SDL's clipboard in a browser only keeps
// the text inside the page.
#pragma once

#include <string>

#include "engine/platform/platform.h"

namespace Engine {

Platform::Shared ShareInBrowser(const std::string& text);

}  // namespace Engine
