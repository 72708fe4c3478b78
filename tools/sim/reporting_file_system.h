// The real file system, announcing on stdout each write of a saved game (the endless or the daily
// one) as the writer begins it, so that a kill test can aim its kills at a writer that is busy.
#pragma once

#include <cstdio>
#include <string>

#include "engine/prefs/prefs_file_system.h"
#include "game/daily_game.h"
#include "game/saved_game_file.h"

class ReportingFileSystem final : public Engine::PrefsFileSystem {
  public:
    std::error_code Read(const std::filesystem::path& file, std::string& bytes,
                         std::size_t limit) override {
        return real_.Read(file, bytes, limit);
    }
    std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                              std::filesystem::path& temp) override {
        if (target.filename() == SavedGameFile::FileName ||
            target.filename() == DailyGame::FileName) {
            // One write of a whole line: stdio keeps it apart from the frame's lines.
            static constexpr char kLine[] = "{\"event\":\"writing\"}\n";
            std::fwrite(kLine, 1, sizeof kLine - 1, stdout);
            std::fflush(stdout);
        }
        return real_.WriteTemp(target, bytes, temp);
    }
    std::error_code FsyncFile(const std::filesystem::path& temp) override {
        return real_.FsyncFile(temp);
    }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return real_.Rename(from, to);
    }
    std::error_code FsyncDir(const std::filesystem::path& folder) override {
        return real_.FsyncDir(folder);
    }
    std::error_code MoveNoReplace(const std::filesystem::path& from,
                                  const std::filesystem::path& to) override {
        return real_.MoveNoReplace(from, to);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        return real_.Remove(file);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    void RemoveStaleTemps(const std::filesystem::path& target) override {
        real_.RemoveStaleTemps(target);
    }

  private:
    Engine::PosixPrefsFileSystem real_;
};
