// The audio library's Singleton<T>: one kept instance across scene loads, later ones destroy their
// scene object (the engine's KeptSingleton; OnInit runs once in the kept instance).
#pragma once

#include "engine/scene/kept_singleton.h"

namespace Vantrel::Audio {

template <class T>
using Singleton = Engine::KeptSingleton<T>;

}  // namespace Vantrel::Audio
