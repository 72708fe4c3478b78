// The real file system, announcing on stdout each write of a saved game (the endless or the daily
// one) as the writer begins it, so that a kill test can aim its kills at a writer that is busy.
#pragma once

#include <cstdio>
#include <string>

#include "engine/prefs/forwarding_file_system.h"
#include "game/daily_game.h"
#include "game/saved_game_file.h"

class ReportingFileSystem final : public Engine::ForwardingPrefsFileSystem {
  public:
    std::error_code WriteTemp(const std::filesystem::path& target, std::string_view bytes,
                              std::filesystem::path& temp) override {
        if (target.filename() == SavedGameFile::FileName ||
            target.filename() == DailyGame::FileName) {
            // One write of a whole line: stdio keeps it apart from the frame's lines.
            static constexpr char kLine[] = "{\"event\":\"writing\"}\n";
            std::fwrite(kLine, 1, sizeof kLine - 1, stdout);
            std::fflush(stdout);
        }
        return Real().WriteTemp(target, bytes, temp);
    }
};
