// JSON text to a document. The parser is a large template: compiled here once instead of in every
// file that reads JSON.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {

// nlohmann::json::parse(text): throws nlohmann::json::parse_error on bad text, and the library's
// other exceptions for numbers it cannot hold.
nlohmann::json ParseJson(std::string_view text);

}  // namespace Engine
