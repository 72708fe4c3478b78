// Where a program's data lies: the folder SLIDEFALL_DATA names, else resources/ beside the
// executable (the build tree), else the installed data folder relative to it (share/games/slidefall
// seen from games/ or from libexec/slidefall/). A folder holds data when it has the scene list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

struct ResourceRootSearch {
    std::filesystem::path root;  // empty when no folder held data
    std::vector<std::filesystem::path> tried;
    bool Found() const { return !root.empty(); }
};

// Looks for the data from `executableDir`; a non-empty `override` (SLIDEFALL_DATA) is the only
// folder tried, so a wrong setting is reported instead of quietly passed over.
ResourceRootSearch FindResourceRoot(const std::filesystem::path& executableDir,
                                    const std::string& override);

// The same search for this process (SDL_GetBasePath and the environment).
ResourceRootSearch FindResourceRoot();

// "No game data found; looked in: A, B, C (set SLIDEFALL_DATA to the data folder)".
std::string NoDataMessage(const ResourceRootSearch& search);

// Finds the data and makes it the resource root; when there is none, writes NoDataMessage to
// stderr prefixed by `program` and returns false.
bool UseResourceRoot(const char* program);

}  // namespace Engine
