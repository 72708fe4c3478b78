// Singleton<T>: the game's name for the engine's single-instance component base.
#pragma once

#include "engine/scene/kept_singleton.h"

template <class T>
using Singleton = Engine::KeptSingleton<T>;
