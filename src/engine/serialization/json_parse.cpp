/*
 * Parses one complete JSON text; trailing content makes it throw.
 */
#include "engine/serialization/json_parse.h"

namespace Engine {

nlohmann::json ParseJson(std::string_view text) {
    return nlohmann::json::parse(text);
}

}  // namespace Engine
