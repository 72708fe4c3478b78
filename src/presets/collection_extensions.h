// The presets library's name for the engine's collection helpers.
#pragma once

#include "engine/core/collection_extensions.h"

namespace Vantrel::Presets {

using CollectionExtensions = Engine::CollectionExtensions;

}  // namespace Vantrel::Presets
