/*
 * Keeps one process-wide map of named callbacks and, when asked, runs them in name order and
 * gathers their results into one JSON object.
 */
#include "engine/core/state_report.h"

#include <exception>
#include <map>

namespace Engine {

namespace {
std::map<std::string, StateReport::Source>& Sources() {
    static std::map<std::string, StateReport::Source> sources;
    return sources;
}
}  // namespace

void StateReport::Add(const std::string& name, Source source) {
    Sources()[name] = std::move(source);
}

nlohmann::json StateReport::Collect() {
    // Starts as an object so that with no sources the result is {} and not null.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, source] : Sources()) {
        try {
            out[name] = source();
        } catch (const std::exception& e) {
            out[name] = {{"error", e.what()}};
        }
    }
    return out;
}

}  // namespace Engine
