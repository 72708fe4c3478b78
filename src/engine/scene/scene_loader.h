// Building object trees from JSON: scenes (resources/Scenes/NAME.json, listed in
// BuildSettings.json) and templates (resources/Templates/NAME.json). Bad data is reported as
// DataError naming the file and JSON pointer; the tree is built without the bad object or
// component.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Object;
class SceneObject;
struct RefSlot;
class World;

class SceneLoader {
  public:
    // Objects nested deeper than this (counting the top-level one as 1) are refused; so is JSON
    // whose arrays and objects nest deeper than MaxJsonDepth (each object level takes two).
    static constexpr int MaxObjectDepth = 256;
    static constexpr int MaxJsonDepth = 1024;

    // The scene document, or nothing (logged) when missing or malformed.
    static std::optional<nlohmann::json> ReadScene(const std::string& name);
    // Scene names of Scenes/BuildSettings.json in build-index order (empty when missing).
    static std::vector<std::string> BuildSceneNames();
    static int BuildIndexOf(const std::string& name);
    // Creates the scene's objects in `world` (hooks held back by the caller); returns the roots.
    static std::vector<SceneObject*> Build(const nlohmann::json& doc, const std::string& file,
                                           World& world);
    // Builds a template tree outside every world; the caller owns every object of it.
    static SceneObject* BuildTemplate(const nlohmann::json& doc, const std::string& file,
                                      std::vector<std::unique_ptr<SceneObject>>& owned);
    // Resolves a template, asset, sprite, clip or font reference of `file` for `slot`; throws
    // DataError naming file and `where` (a recoverable one for something missing).
    static Object* ResolveResourceRef(const nlohmann::json& ref, const RefSlot& slot,
                                      const std::string& file, const std::string& where);
    // Parses JSON text, turning a syntax error or nesting beyond MaxJsonDepth into DataError with
    // its byte offset.
    static nlohmann::json Parse(const std::string& text, const std::string& file);
};

}  // namespace Engine
