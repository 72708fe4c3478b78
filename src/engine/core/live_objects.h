// What the id registry knows about the objects alive right now, and the debug report of those
// still alive at exit (a leak shows up there by type and name).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

// Debug builds run the engine's self-checks: this report at exit and the world's end-of-frame
// check of its invariants. Release builds leave them out.
#ifdef NDEBUG
inline constexpr bool kDebugChecks = false;
#else
inline constexpr bool kDebugChecks = true;
#endif

struct LiveObject {
    ObjectId id;
    std::string className;
    std::string name;
};

// Every live object, in id-slot order.
std::vector<LiveObject> LiveObjects();

// Logs a warning that names how many objects are still alive `when`, then one line per object
// (class and name, "and N more" after the first 50); returns the count. Logs nothing when none is.
std::size_t ReportLiveObjects(std::string_view when);

}  // namespace Engine
