// The one way the engine opens the files of its resource folder, counted: a scene's files are read
// while it loads (its build, its first frame), and a file opened at any other time is a frame that
// waited on the disk. Tests and the debug log read what was opened outside a load.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class ResourceFiles {
  public:
    // The whole file at `full` (known to the game as `file`); throws DataError when it cannot be
    // opened or read, or is larger than `maxBytes`.
    static std::string Read(const std::filesystem::path& full, const std::string& file,
                            std::uintmax_t maxBytes);
    // Counts a file a library opens itself (a stream kept open, a font face).
    static void Opened(const std::string& file);

    // A scene load begins / its first frame has ended; loads do not nest. The process starts
    // as in a load: the start-up's reads are the first scene's.
    static void BeginLoad();
    static void EndLoad();
    static bool Loading();
    // Runs `task` at every BeginLoad from now on: what was let go between loads is read again
    // then, behind the loading screen.
    static void AtEachLoad(std::function<void()> task);

    // Files opened since the process started.
    static std::uint64_t Opens();
    // The files opened while no load was running, in order (the first 64).
    static const std::vector<std::string>& OpenedOutsideLoads();
    // Forgets OpenedOutsideLoads (tests).
    static void ClearOutsideLoads();
};

}  // namespace Engine
