#include "game/saved_game_file.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"

std::filesystem::path SavedGameFile::BesidePrefs() {
    const auto folder = Engine::Prefs::Store().File().parent_path();
    return (folder.empty() ? std::filesystem::path(".") : folder) / FileName;
}

SavedGameFile SavedGameFile::InPrefs(std::filesystem::path file) {
    return SavedGameFile(std::move(file), Engine::Prefs::FileSystem(), &Engine::Prefs::Writer());
}

namespace {

// What this run knows of each saved-game file, whichever SavedGameFile object handles it.
struct RunState {
    // Its game ended (or it cannot be read) but the file could not be removed: it is not
    // restored again in this run.
    bool finished = false;
    // Each kind of failure is reported once a run.
    bool saveReported = false;
    bool deleteReported = false;
};

RunState& StateOf(const std::filesystem::path& file) {
    static std::map<std::filesystem::path, RunState> states;
    return states[file];
}

}  // namespace

SavedGameFile::SavedGameFile(std::filesystem::path file,
                             std::shared_ptr<Engine::PrefsFileSystem> fileSystem,
                             Engine::DurableWriter* writer)
    : file_(std::move(file)), fs_(std::move(fileSystem)), writer_(writer) {}

bool SavedGameFile::Hand(Engine::DurableWriter::Write write,
                         std::function<void(std::error_code, const std::string&)> ended) {
    if (writer_) {
        writer_->Submit(file_, kWriteRank, std::move(write), std::move(ended));
        return true;
    }
    std::string step;
    const auto ec = write(step);
    ended(ec, step);
    return !ec;
}

bool SavedGameFile::Save(const SavedGame& game, std::function<void(bool saved)> ended) {
    return Hand(
        [fs = fs_, file = file_, bytes = game.ToJson()](std::string& step) {
            return Engine::WriteFileDurably(*fs, file, bytes, step);
        },
        [file = file_, ended = std::move(ended)](std::error_code ec, const std::string& step) {
            RunState& state = StateOf(file);
            // A full disk or a read-only folder fails at every turn: one line says so.
            if (ec && !state.saveReported)
                Engine::Log::Error(fmt::format("Could not save the game to {}: {} failed ({})",
                                               file.string(), step, ec.message()));
            state.saveReported = state.saveReported || ec;
            // The file now holds the game in play.
            if (!ec) state.finished = false;
            if (ended) ended(!ec);
        });
}

std::optional<SavedGame> SavedGameFile::Load(int columns, int rows, const ShapeInfos& catalogue) {
    // A scene loads: a save or a deletion still under way (a game just left) lands first.
    if (writer_ && !writer_->Wait(Engine::PrefsStore::kWriteWait))
        Engine::Log::Warning(fmt::format(
            "The saved game {} is read while a write of it is still under way", file_.string()));
    if (writer_) writer_->Deliver();
    RunState& state = StateOf(file_);
    if (state.finished) return std::nullopt;
    fs_->RemoveStaleTemps(file_);
    std::string bytes;
    std::string reason;
    if (auto ec = fs_->Read(file_, bytes, MaxFileBytes);
        ec == std::errc::no_such_file_or_directory) {
        return std::nullopt;
    } else if (ec == std::errc::not_a_directory) {
        // Not damage: something else stands where the save folder should be.
        Engine::Log::Error(
            fmt::format("The saved game {} cannot be read: {} is not a folder; starting a new game",
                        file_.string(), file_.parent_path().string()));
        state.finished = true;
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
        if (fs_->Remove(file_)) {
            moved = fmt::format("could not be moved aside ({}) nor deleted", ec.message());
            state.finished = true;
        } else {
            moved = fmt::format("could not be moved aside ({}) and was deleted", ec.message());
        }
    }
    Engine::Log::Error(fmt::format("Saved game {} is damaged ({}); {}; starting a new game",
                                   file_.string(), reason, moved));
    return std::nullopt;
}

bool SavedGameFile::Clear() {
    return Hand(
        [fs = fs_, file = file_](std::string& step) -> std::error_code {
            step = "deleting";
            const auto ec = fs->Remove(file);
            if (ec == std::errc::no_such_file_or_directory) return {};
            if (ec) return ec;
            // Without this a power loss could bring back a game that had already ended.
            const auto folder = file.parent_path();
            fs->FsyncDir(folder.empty() ? std::filesystem::path(".") : folder);
            return {};
        },
        [file = file_](std::error_code ec, const std::string&) {
            if (!ec) return;
            RunState& state = StateOf(file);
            // The ended game stays on disk; this run must not bring it back.
            state.finished = true;
            if (!state.deleteReported)
                Engine::Log::Error(fmt::format(
                    "Could not delete the saved game {} ({}); it is not restored again in this run",
                    file.string(), ec.message()));
            state.deleteReported = true;
        });
}
