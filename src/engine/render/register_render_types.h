// Puts the drawing classes in the type catalogue (so scene JSON can name them) and registers the
// "sprite" and "font" resource loaders. Safe to call more than once.
#pragma once

namespace Engine {
void RegisterRenderTypes();
}
