// Puts the UI classes in the type catalogue so scene JSON can name them. Safe to call more than
// once.
#pragma once

namespace Engine {
void RegisterUITypes();
}
