// Reading the small versioned JSON files kept on disk, whose top level is an object with a
// "format" name and a "version": the preferences and the saved game.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The int a JSON number holds; nothing for a fraction, a non-number or a number beyond int.
std::optional<int> IntFromJson(const nlohmann::json& value);

// Parses `bytes` as a JSON object whose "format" member is `format`. On failure returns nothing
// and sets `reason`: "not valid JSON at byte N", "not a JSON object" or "no "format" of a <what>".
std::optional<nlohmann::json> ParseFormattedDocument(std::string_view bytes,
                                                     std::string_view format, std::string_view what,
                                                     std::string& reason);

}  // namespace Engine
