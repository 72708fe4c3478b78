#include "game/daily_game.h"

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/daily_rows.h"
#include "engine/core/errors.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/serialization/json_parse.h"
#include "game/daily_records.h"
#include "game/daily_tally.h"
#include "game/game_manager.h"
#include "game/game_resume.h"
#include "game/level_manager.h"
#include "game/saved_game_file.h"

namespace {

struct State {
    std::optional<DailyGame::Session> session;
    std::optional<DailyGame::Result> result;
    // Whether the daily game's file was looked at for a game left by an earlier run: only the
    // first look counts, later play scenes play what the player chose.
    bool startupLooked = false;
    std::optional<DailyDate> kept;
    // What the next play scene plays, once chosen (outer), and whether it is a daily game: the
    // scene on screen keeps its own game until the next one is made.
    std::optional<std::optional<DailyGame::Session>> next;
};

State& Current() {
    static State state;
    return state;
}

std::optional<std::filesystem::path> DailyFile() {
    try {
        return SavedGameFile::BesidePrefs().parent_path() / DailyGame::FileName;
    } catch (const Engine::InvalidOperationError&) {
        return std::nullopt;  // no preferences folder: no saved games of any kind
    }
}

// A daily game left in its file by an earlier run, read only for its date and counted flag: the
// game itself is restored, and a damaged file reported, by GameResume, which looks at the file
// only in daily mode.
std::optional<DailySave> LeftInFile(const std::filesystem::path& file) {
    std::string bytes;
    if (Engine::Prefs::FileSystem()->Read(file, bytes, SavedGameFile::MaxFileBytes))
        return std::nullopt;
    try {
        const nlohmann::json document = Engine::ParseJson(bytes);
        auto daily = document.is_object() ? document.find("daily") : document.end();
        if (daily == document.end()) return std::nullopt;
        std::string reason;
        return DailySave::FromJson(*daily, reason);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

const std::optional<DailyGame::Session>& DailyGame::Running() {
    State& s = Current();
    // Asked first as the play scene is made, before anything of it chose what to play.
    if (!s.startupLooked) {
        if (const auto file = DailyFile()) {
            s.startupLooked = true;
            if (auto left = LeftInFile(*file)) s.session = Session{left->date, left->counted, true};
        }
    }
    return s.session;
}

void DailyGame::Begin(const DailyDate& date) {
    Current().next = Session{date, false, false};
    Current().startupLooked = true;
}

void DailyGame::Leave() {
    State& s = Current();
    if (DailyTally* tally = s.session ? DailyTally::Current() : nullptr) tally->RecordIfInPlay();
    s.next = std::optional<Session>();
    if (s.kept) Begin(*s.kept);
}

void DailyGame::PlaySceneStarting() {
    Running();  // a game left by an earlier run is taken up first, unless one was chosen since
    State& s = Current();
    if (!s.next) return;
    s.session = *s.next;
    s.next.reset();
}

void DailyGame::KeepPlaying(const DailyDate& date) {
    Current().kept = date;
    Begin(date);
}

void DailyGame::PlayToday() {
    // The daily game on screen, if any, is over for good; an endless game stays in its file.
    if (Running()) GameResume::ForgetSavedGame();
    Begin(Today());
    MyGame::GameManager::LoadScene("Main", true);
}

void DailyGame::PrepareBoard(LevelManager& level, BoardLogicController& logic) {
    State& s = Current();
    Board* board = logic.GetBoard();
    if (!board) return;
    if (!Running()) return;
    if (!s.session->decided) {
        // A new daily game finds no game in its file but its own day's (one left by an earlier
        // run in the folder it was told to use: the simulator's --prefs), which it goes on with.
        // Another day's would bring that day's rows under this day's date.
        if (const auto file = DailyFile()) {
            if (const auto left = LeftInFile(*file); left && left->date == s.session->date) {
                s.session->counted = left->counted;
                s.session->decided = true;
            } else if (left) {
                SavedGameFile(*file).Clear();
            }
        }
    }
    if (!s.session->decided) {
        DailyRecords records = DailyRecords::Load();
        s.session->counted = records.Begin(s.session->date);
        if (s.session->counted) records.Save();
        s.session->decided = true;
    }
    DailyRows::Source rows = DailyRows::Make(s.session->date, board->Columns());
    logic.SetRowProvider(std::move(rows.rows), std::move(rows.stream));
    if (!level.GetComponent<DailyTally>()) level.Owner().AddComponent<DailyTally>();
}

std::filesystem::path DailyGame::SaveFile(const std::filesystem::path& endless) {
    return Running() ? endless.parent_path() / FileName : endless;
}

std::optional<DailySave> DailyGame::Capture() {
    const auto& session = Running();
    if (!session) return std::nullopt;
    DailySave save{session->date, session->counted, 0, 0};
    if (DailyTally* tally = DailyTally::Current()) {
        save.rowsBroken = tally->RowsBroken();
        save.bestChain = tally->BestChain();
    }
    return save;
}

void DailyGame::Restored(const std::optional<DailySave>& save) {
    if (!save || !Running()) return;
    if (DailyTally* tally = DailyTally::Current()) tally->Restore(*save);
}

const std::optional<DailyGame::Result>& DailyGame::LastResult() {
    return Current().result;
}

void DailyGame::Ended(const Result& result) {
    Current().result = result;
    if (!result.counted) return;
    DailyRecords records = DailyRecords::Load();
    records.Finish(result.date, result.score);
    records.Save();
}

void DailyGame::ResetForTests() {
    Current() = State{};
}
