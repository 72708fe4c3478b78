/*
 * Checks a document's shape and its "format" name before handing it over, and narrows JSON numbers
 * to int without wrapping. The "version" member is not examined here, and `reason` is written only
 * on failure.
 */
#include "engine/serialization/json_document.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "engine/serialization/json_parse.h"

namespace Engine {

using nlohmann::json;

std::optional<int> IntFromJson(const json& value) {
    // Tested first because is_number_integer() is also true for unsigned values, and reading a
    // huge one as int64 would wrap. 2147483648 is refused here; 3.0 is stored as a float and falls
    // through to the end.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    return std::nullopt;
}

std::optional<json> ParseFormattedDocument(std::string_view bytes, std::string_view format,
                                           std::string_view what, std::string& reason) {
    json document;
    try {
        document = Engine::ParseJson(bytes);
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so this handler must come first to report the
        // byte.
        reason = fmt::format("not valid JSON at byte {}", e.byte);
        return std::nullopt;
    } catch (const json::exception& e) {
        // A number too large for a double, and the like: damage all the same.
        reason = fmt::format("not a usable JSON document ({})", e.what());
        return std::nullopt;
    }
    if (!document.is_object()) {
        reason = "not a JSON object";
        return std::nullopt;
    }
    auto found = document.find("format");
    // The order matters: get_ref throws on a non-string, and no handler here would catch it.
    if (found == document.end() || !found->is_string() ||
        found->get_ref<const std::string&>() != format) {
        reason = fmt::format("no \"format\" of a {}", what);
        return std::nullopt;
    }
    return document;
}

}  // namespace Engine
