// The object-essentials library's name for the engine's collection helpers.
#pragma once

#include "engine/core/collection_extensions.h"

namespace Vantrel::ObjectEssentials {

using LinqExtensions = Engine::CollectionExtensions;

}  // namespace Vantrel::ObjectEssentials
