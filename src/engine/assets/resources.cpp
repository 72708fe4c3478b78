#include "engine/assets/resources.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/assets/resource_files.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/type_catalog.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_object.h"
#include "engine/serialization/json_fields.h"

namespace Engine {

using nlohmann::json;

namespace {

struct KindLoader {
    // Appended to the resource path as it stands, so it must bring its own dot.
    std::string extension;
    Resources::Loader load;
};

struct Template {
    // LoadTemplate hands this out without ownership; it is valid while the entry stays in the
    // cache.
    SceneObject* root = nullptr;
    std::vector<std::unique_ptr<SceneObject>> objects;
};

struct Store {
    std::filesystem::path root;
    bool rootSet = false;
    std::map<std::string, std::unique_ptr<Asset>> assets;  // nullptr: remembered as none
    std::map<std::string, std::unique_ptr<Object>> kinds;  // "kind:path"
    std::map<std::string, std::unique_ptr<Template>> templates;
    std::map<std::string, std::vector<KindLoader>> loaders;  // by kind, in the order registered
    std::vector<std::string> loading;           // assets being read (a reference cycle is refused)
    std::vector<std::string> loadingTemplates;  // templates being built, outermost first
    // Folders under the root found to be real folders, with no link between them and the root.
    std::unordered_set<std::filesystem::path::string_type> realFolders;
};

// "A -> B -> A": the chain from the first `path` of `stack` to its end and back to `path`.
std::string Chain(const std::vector<std::string>& stack, const std::string& path) {
    auto it = std::find(stack.begin(), stack.end(), path);
    if (it == stack.end()) return "";
    std::string out;
    // With the stack X, A, B and the path A the walk starts at A and gives "A -> B -> ", then A is
    // added; X only led to the cycle and is left out.
    for (; it != stack.end(); ++it) out += *it + " -> ";
    return out + path;
}

Store& S() {
    static Store store;
    return store;
}

std::filesystem::path DefaultRoot() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path p = std::filesystem::path(base) / "resources";
        SDL_free(base);
        return p;
    }
    return "resources";
}

// Reads the JSON of an asset file into `asset` (which must be of the file's class).
void ReadAssetFields(Asset& asset, const json& doc, const std::string& file) {
    RefResolver resolver = [&file](const json& ref, const RefSlot& slot, const std::string& where) {
        // "object" references are refused because an asset belongs to no scene in which such an
        // object could be found.
        if (ref.contains("object"))
            throw DataError(
                file, where,
                "an asset can refer only to assets, templates, sprites, clips and fonts");
        return SceneLoader::ResolveResourceRef(ref, slot, file, where);
    };
    JsonFieldReader reader(doc, file, "", resolver);
    // JSON errors become DataError here, the one type LoadAsset and Reload catch.
    try {
        asset.Fields(reader);
    } catch (const json::exception& e) {
        throw DataError(file, "", e.what());
    }
    asset.Validate(file);
}

// A resource path's place in the folder, as one look at it found it (a link is seen as a link).
struct Found {
    std::filesystem::path full;
    std::filesystem::file_status status;
};

Found Find(const std::string& path);
std::string ReadTextAt(const Found& found, const std::string& path);

std::unique_ptr<Asset> ReadAsset(const std::string& path, const Found& found) {
    const std::string file = path + ".json";
    json doc = SceneLoader::Parse(ReadTextAt(found, file), file);
    if (!doc.is_object() || !doc.contains("class") || !doc["class"].is_string())
        throw DataError(file, "/class", "a data asset needs a \"class\"");
    const std::string cls = doc["class"].get<std::string>();
    const TypeInfo* info = TypeCatalog::Instance().Find(cls);
    if (!info || !info->isAsset || !info->create)
        throw DataError(file, "/class", fmt::format("unknown asset class \"{}\"", cls));
    std::unique_ptr<Object> made = info->create();
    std::unique_ptr<Asset> asset(static_cast<Asset*>(made.release()));
    asset->SetResourcePath(path);
    asset->SetName(std::filesystem::path(path).filename().string());
    ReadAssetFields(*asset, doc, file);
    return asset;
}

// Whether `inner` lies in the folder `outer` (both absolute and free of links and dots).
bool IsUnder(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole path elements, so /data/res2 is not under /data/res although the text begins
    // alike. An inner path that ends first, such as /data, is not under it either.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break;  // a trailing '/'
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

// Whether a link may lead to `real` outside the resource folder: only into the system's font
// folder, whose files an install links to instead of carrying copies.
bool IsSystemFont([[maybe_unused]] const std::filesystem::path& real) {
#ifdef SLIDEFALL_SYSTEM_FONT_DIR
    std::error_code ec;
    static const auto fonts = std::filesystem::weakly_canonical(SLIDEFALL_SYSTEM_FONT_DIR, ec);
    return !fonts.empty() && IsUnder(real, fonts);
#else
    return false;
#endif
}

// Whether a folder between the root and `full` is a link. A folder found to be a real one, with
// none above it a link, is not looked at again for the same root: a file's check looks at the file
// itself and at the folders not seen before (each look a call into the file system).
bool HasLinkAbove(const std::filesystem::path& full) {
    Store& s = S();
    std::error_code ec;
    const std::filesystem::path& root = Resources::Root();
    std::vector<std::filesystem::path> real;
    for (auto p = full.parent_path();
         !p.empty() && p != root && p.native().size() > root.native().size(); p = p.parent_path()) {
        if (s.realFolders.contains(p.native())) break;
        const auto status = std::filesystem::symlink_status(p, ec);
        if (std::filesystem::is_symlink(status)) return true;
        // What is not there yet (or is no folder) may be made a link later: only folders count.
        if (std::filesystem::is_directory(status)) real.push_back(p);
    }
    for (const auto& p : real) s.realFolders.insert(p.native());
    return false;
}

Found Find(const std::string& path) {
    if (path.empty()) throw DataError(path, "", "empty resource path");
    if (path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos)
        throw DataError(path, "", "a resource path must be relative and use '/'");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            throw DataError(path, "", "a resource path may not leave the resource folder ('..')");
        start = end + 1;
    }
    Found found{Resources::Root() / path, {}};
    // A link inside the folder may point anywhere; what is read must still be ours (or a font of
    // the system's).
    std::error_code ec;
    found.status = std::filesystem::symlink_status(found.full, ec);
    if (std::filesystem::is_symlink(found.status) || HasLinkAbove(found.full)) {
        const auto real = std::filesystem::weakly_canonical(found.full, ec);
        const auto root = std::filesystem::weakly_canonical(Resources::Root(), ec);
        if (ec || !(IsUnder(real, root) || IsSystemFont(real)))
            throw DataError(path, "", "a link leads out of the resource folder");
    }
    return found;
}

// A folder, a pipe or a device in a file's place would read as nothing or never end, and a huge
// file would be read whole: both are refused before anything is read (a text's size is checked
// by its read).
void RequireRegularFile(const Found& found, const std::string& path, std::uintmax_t maxBytes = 0) {
    std::error_code ec;
    // A link that stays in the folder is judged by what it leads to.
    const auto status = std::filesystem::is_symlink(found.status)
                            ? std::filesystem::status(found.full, ec)
                            : found.status;
    if (!std::filesystem::exists(status)) throw DataError(path, "", "file not found");
    if (!std::filesystem::is_regular_file(status)) throw DataError(path, "", "not a regular file");
    if (maxBytes > 0 && std::filesystem::file_size(found.full, ec) > maxBytes)
        throw DataError(path, "", fmt::format("larger than {} bytes", maxBytes));
}

std::string ReadTextAt(const Found& found, const std::string& path) {
    RequireRegularFile(found, path);
    return ResourceFiles::Read(found.full, path, Resources::kMaxTextBytes);
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
    S().rootSet = true;
    S().realFolders.clear();
}

void Resources::ResetRoot() {
    S().rootSet = false;
    S().realFolders.clear();
}

const std::filesystem::path& Resources::Root() {
    if (!S().rootSet) SetRoot(DefaultRoot());
    return S().root;
}

void Resources::Clear() {
    Store& s = S();
    for (auto& [path, a] : s.assets)
        if (a) a->OnDisable();
    s.assets.clear();
    s.kinds.clear();
    s.templates.clear();
    s.realFolders.clear();
}

std::filesystem::path Resources::FullPath(const std::string& path) {
    return Find(path).full;
}

bool Resources::Exists(const std::string& path) {
    // Anything in the file's place counts: a folder or a device there is reported when read,
    // not taken for a file that is simply absent.
    return std::filesystem::exists(Find(path).status);
}

std::string Resources::ReadText(const std::string& path) {
    return ReadTextAt(Find(path), path);
}

Asset* Resources::LoadAsset(const std::string& path) {
    Store& s = S();
    if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.get();
    if (const std::string chain = Chain(s.loading, path); !chain.empty()) {
        Log::Error(
            DataError(path + ".json", "", "the asset refers to itself through " + chain).what());
        return nullptr;
    }
    std::unique_ptr<Asset> asset;
    try {
        const Found found = Find(path + ".json");
        if (std::filesystem::exists(found.status)) {
            s.loading.push_back(path);
            try {
                asset = ReadAsset(path, found);
            } catch (...) {
                s.loading.pop_back();
                throw;
            }
            s.loading.pop_back();
        }
    } catch (const DataError& e) {
        Log::Error(e.what());
        asset.reset();
    }
    Asset* raw = asset.get();
    s.assets[path] = std::move(asset);
    if (raw) raw->OnEnable();
    return raw;
}

std::vector<Asset*> Resources::LoadAllAssets(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    const auto dir = FullPath(folder);
    // With an error code, a missing folder ends the loop at once and gives an empty list.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // "Presets/Easy.json" becomes "Presets/Easy", the key LoadAsset caches under, so Load and
        // LoadAll share one object.
        auto rel = std::filesystem::relative(it->path(), Root()).replace_extension("");
        paths.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<Asset*> out;
    for (const auto& p : paths)
        if (Asset* a = LoadAsset(p)) out.push_back(a);
    return out;
}

void Resources::RegisterLoader(const std::string& kind, const std::string& extension,
                               Loader loader) {
    auto& list = S().loaders[kind];
    for (KindLoader& l : list)
        if (l.extension == extension) {
            l.load = std::move(loader);
            return;
        }
    list.push_back({extension, std::move(loader)});
}

Object* Resources::LoadKind(const std::string& kind, const std::string& path) {
    Store& s = S();
    const std::string key = kind + ":" + path;
    if (auto it = s.kinds.find(key); it != s.kinds.end()) return it->second.get();
    std::unique_ptr<Object> made;
    auto lit = s.loaders.find(kind);
    try {
        if (lit == s.loaders.end() || lit->second.empty())
            throw DataError(path, "", fmt::format("no loader for {} resources", kind));
        // The first of the kind's file types that exists for the path.
        for (const KindLoader& l : lit->second) {
            const std::string file = path + l.extension;
            const Found found = Find(file);
            if (!std::filesystem::exists(found.status)) continue;
            RequireRegularFile(found, file, kMaxMediaBytes);
            made = l.load(found.full, path);
            break;
        }
    } catch (const DataError& e) {
        Log::Error(e.what());
        made.reset();
    }
    if (made) made->SetName(std::filesystem::path(path).filename().string());
    Object* raw = made.get();
    s.kinds[key] = std::move(made);
    return raw;
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
    Store& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end())
        return it->second ? it->second->root : nullptr;
    auto t = std::make_unique<Template>();
    s.templates[path] = nullptr;  // a template that refers to itself finds none
    s.loadingTemplates.push_back(path);
    try {
        const std::string file = path + ".json";
        if (const Found found = Find(file); std::filesystem::exists(found.status)) {
            json doc = SceneLoader::Parse(ReadTextAt(found, file), file);
            t->root = SceneLoader::BuildTemplate(doc, file, t->objects);
        }
    } catch (const DataError& e) {
        Log::Error(e.what());
        t->root = nullptr;
    }
    s.loadingTemplates.pop_back();
    if (!t->root) {
        t.reset();
        return nullptr;
    }
    SceneObject* root = t->root;
    s.templates[path] = std::move(t);
    return root;
}

// LoadTemplate returns nullptr both for a missing template and for one still being built; this
// tells the two apart.
std::string Resources::TemplateCycle(const std::string& path) {
    return Chain(S().loadingTemplates, path);
}

bool Resources::Reload(Asset& asset) {
    const std::string path = asset.ResourcePath();
    const std::string file = path + ".json";
    try {
        json doc = SceneLoader::Parse(ReadText(file), file);
        const std::string cls = doc.value("class", std::string());
        // The object is refilled in place so that pointers to it stay valid, which works only
        // while its class is the same.
        if (cls != asset.ClassName())
            throw DataError(file, "/class", fmt::format("the class changed to \"{}\"", cls));
        ReadAssetFields(asset, doc, file);
    } catch (const DataError& e) {
        Log::Error(e.what());
        return false;
    }
    // No OnDisable comes before this, so an asset's OnEnable must cope with being called
    // repeatedly.
    asset.OnEnable();
    return true;
}

std::vector<Asset*> Resources::LoadedAssets() {
    std::vector<Asset*> out;
    // Skips paths remembered as none; the map yields the rest in path order.
    for (auto& [path, a] : S().assets)
        if (a) out.push_back(a.get());
    return out;
}

}  // namespace Engine
