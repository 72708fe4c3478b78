/*
 * Takes a snapshot of the object registry as copied ids, class names and names, then turns it into
 * a capped list of warnings through Log.
 */
#include "engine/core/live_objects.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace Engine {

std::vector<LiveObject> LiveObjects() {
    std::vector<LiveObject> out;
    ObjectRegistry::ForEachLive([&](const Object& o) {
        out.push_back({o.Id(), o.ClassName(), o.Name()});
    });
    return out;
}

std::size_t ReportLiveObjects(std::string_view when) {
    const std::vector<LiveObject> live = LiveObjects();
    if (live.empty()) return 0;
    constexpr std::size_t kListed = 50;
    Log::Warning(fmt::format("{} object(s) still alive {}:", live.size(), when));
    for (std::size_t i = 0; i < live.size() && i < kListed; ++i)
        Log::Warning(fmt::format("  {} \"{}\"", live[i].className, live[i].name));
    // With 53 objects alive, 50 are listed and this line says "and 3 more"; the returned count
    // stays 53.
    if (live.size() > kListed) Log::Warning(fmt::format("  and {} more", live.size() - kListed));
    return live.size();
}

}  // namespace Engine
