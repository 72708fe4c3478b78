/*
 * Picks the folder the game data is read from. UseResourceRoot starts the search from the
 * program's base path and the SLIDEFALL_DATA variable, and passes the first candidate that holds
 * Scenes/BuildSettings.json to Resources::SetRoot. The folders looked at are kept in the result,
 * so a failed search can name them on stderr.
 */
#include "engine/assets/resource_root.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/assets/resources.h"

namespace Engine {

namespace {
bool HoldsData(const std::filesystem::path& folder) {
    // With an error code, a folder that cannot be looked at counts as holding no data instead of
    // throwing, and the search goes on.
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "Scenes" / "BuildSettings.json", ec);
}

std::filesystem::path Tidy(const std::filesystem::path& p) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(p, ec);
    // Works on the text alone: "/a/bin/../data" becomes "/a/data" whether or not it exists, and
    // links are not resolved.
    return (ec ? p : absolute).lexically_normal();
}
}  // namespace

ResourceRootSearch FindResourceRoot(const std::filesystem::path& executableDir,
                                    const std::string& override) {
    ResourceRootSearch search;
    std::vector<std::filesystem::path> candidates;
    if (!override.empty()) {
        candidates.push_back(override);
    } else {
        candidates = {executableDir / "resources", executableDir / SLIDEFALL_DATA_FROM_GAME,
                      executableDir / SLIDEFALL_DATA_FROM_TOOL};
    }
    for (const auto& c : candidates) {
        auto folder = Tidy(c);
        // Candidates that tidy to the same folder are checked and listed once.
        if (std::find(search.tried.begin(), search.tried.end(), folder) != search.tried.end())
            continue;
        search.tried.push_back(folder);
        if (HoldsData(folder)) {
            search.root = folder;
            break;
        }
    }
    return search;
}

ResourceRootSearch FindResourceRoot() {
    std::filesystem::path base = ".";
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    const char* env = std::getenv("SLIDEFALL_DATA");
    // An unset variable becomes "", which selects the default candidates just as an empty one
    // does.
    return FindResourceRoot(base, env ? env : "");
}

std::string NoDataMessage(const ResourceRootSearch& search) {
    std::string folders;
    for (const auto& f : search.tried) folders += (folders.empty() ? "" : ", ") + f.string();
    return fmt::format("no game data found; looked in: {} (set SLIDEFALL_DATA to the data folder)",
                       folders);
}

bool UseResourceRoot(const char* program) {
    auto search = FindResourceRoot();
    if (!search.Found()) {
        std::fprintf(stderr, "%s: %s\n", program, NoDataMessage(search).c_str());
        return false;
    }
    Resources::SetRoot(search.root);
    return true;
}

}  // namespace Engine
