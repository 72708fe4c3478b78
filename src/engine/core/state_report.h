// Named reports of a running program's state, as JSON, for tests that watch the game from outside
// its process (the browser tests read them through the test build's hook). The program adds its
// sources once at start-up; nothing is computed until a report is asked for.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class StateReport {
  public:
    using Source = std::function<nlohmann::json()>;
    // Adds (or replaces) the source of one entry.
    static void Add(const std::string& name, Source source);
    // Every entry, each from its source now; an entry whose source throws reports the error.
    static nlohmann::json Collect();
};

}  // namespace Engine
