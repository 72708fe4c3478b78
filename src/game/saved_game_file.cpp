#include "game/saved_game_file.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

std::filesystem::path SavedGameFile::BesidePrefs() {
    const auto folder = Engine::Prefs::Store().File().parent_path();
    return (folder.empty() ? std::filesystem::path(".") : folder) / FileName;
}

SavedGameFile::SavedGameFile(std::filesystem::path file,
                             std::shared_ptr<Engine::PrefsFileSystem> fileSystem)
    : file_(std::move(file)), fs_(std::move(fileSystem)) {}

bool SavedGameFile::Save(const SavedGame& game) {
    std::string step;
    if (auto ec = Engine::WriteFileDurably(*fs_, file_, game.ToJson(), step)) {
        // A full disk fails at every turn: one line says so until a save gets through again.
        if (!failureReported_)
            Engine::Log::Error(fmt::format("Could not save the game to {}: {} failed ({})",
                                           file_.string(), step, ec.message()));
        failureReported_ = true;
        return false;
    }
    failureReported_ = false;
    return true;
}

std::optional<SavedGame> SavedGameFile::Load(int columns, int rows, const ShapeInfos& catalogue) {
    fs_->RemoveStaleTemps(file_);
    std::string bytes;
    std::string reason;
    if (auto ec = fs_->Read(file_, bytes, MaxFileBytes);
        ec == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    } else if (ec) {
        reason = fmt::format("cannot be read ({})", ec.message());
    } else if (auto game = SavedGame::Parse(bytes, columns, rows, catalogue, reason)) {
        return game;
    }

    // Kept for whoever wants to look at it; the next save must not find it in its way either.
    auto aside = file_;
    aside += ".corrupt";
    for (int n = 1; fs_->Exists(aside); ++n) {
        aside = file_;
        aside += fmt::format(".corrupt.{}", n);
    }
    std::string moved = fmt::format("moved to {}", aside.string());
    if (auto ec = fs_->MoveNoReplace(file_, aside)) {
        // Left in place it would be reported at every start: delete it instead.
        moved = fs_->Remove(file_)
                    ? fmt::format("could not be moved aside ({}) nor deleted", ec.message())
                    : fmt::format("could not be moved aside ({}) and was deleted", ec.message());
    }
    Engine::Log::Error(fmt::format("Saved game {} is damaged ({}); {}; starting a new game",
                                   file_.string(), reason, moved));
    return std::nullopt;
}

bool SavedGameFile::Clear() {
    const auto ec = fs_->Remove(file_);
    if (ec == std::errc::no_such_file_or_directory) return true;
    if (ec) {
        Engine::Log::Error(
            fmt::format("Could not delete the saved game {} ({})", file_.string(), ec.message()));
        return false;
    }
    // Without this a power loss could bring back a game that had already ended.
    const auto folder = file_.parent_path();
    fs_->FsyncDir(folder.empty() ? std::filesystem::path(".") : folder);
    return true;
}
