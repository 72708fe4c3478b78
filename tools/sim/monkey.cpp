/*
 * Plays the game at random through the headless platform, checks its rules after the frames and
 * gives a JSON report. RunMonkey installs the ad service; a Monkey then loops, with Act sending
 * the input for a frame and Step running that frame and comparing the state before and after.
 * Faults go through Breach, which ties them to the last event sent. A game is known by its
 * LevelManager: when the instance changes, NewGame takes up the new scene's objects and clears
 * what is kept per game. The random choices come from generators seeded from the options, so that
 * a seed can repeat a run.
 */
#include "monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/scene/world.h"
#include "engine/services/ads.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board_game_controller.h"
#include "game/board_input_controller.h"
#include "game/board_script.h"
#include "game/daily_tally.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "monkey_ads.h"
#include "screens/ads_manager.h"
#include "screens/continue_panel.h"
#include "screens/game_over_panel.h"
#include "screens/game_play_panel.h"
#include "screens/game_ui_manager.h"
#include "screens/shared_ui_manager.h"
#include "sim_game.h"

using Engine::Vector2;
using Engine::Vector2Int;
using nlohmann::json;
using PointerEvent = Engine::HeadlessPlatform::PointerEvent;
using ShowState = Vantrel::Essentials::UI::ShowState;

namespace {

// Seconds of game time a turn, a frozen input or a landing may take before it counts as waiting
// for ever.
constexpr float kTurnBoundSeconds = 60;

// Holds one Sim for the whole run and plays its games in a row. It must not outlive the MonkeyAds
// it refers to, which Act, PressKey and Step ask about the state of the ads.
class Monkey {
  public:
    // The monkey's generator gets a different seed from the Sim's, derived from the same option.
    // The subscriptions are made here, before Run calls Start, so the first scene load is seen as
    // well.
    Monkey(const MonkeyOptions& o, MonkeyAds& ads)
        : o_(o), sim_(o.seed), ads_(ads), random_(o.seed * 2654435761u + 1) {
        LevelManager::GameOver.Subscribe(this, [this] {
            ++gameOvers_;
            if (o_.trace)
                std::fprintf(stderr, "game %d frame %ld: game over\n", games_, sim_.Frames());
        });
        LevelManager::GameContinued.Subscribe(this, [this] {
            ++continues_;
            if (o_.trace)
                std::fprintf(stderr, "game %d frame %ld: continued\n", games_, sim_.Frames());
        });
        // Breaks are counted from the load of each play scene on: with the fastest animation
        // settings the opening turn breaks rows in the frames before a new game is noticed.
        sim_.World().Scenes().sceneLoaded.Subscribe(this, [this](Engine::Scene&) {
            // A game restored from its file (the endless game back after a daily one) starts
            // from its saved score.
            brokeCells_ = LevelManager::Instance() ? LevelManager::Instance()->Score() / 2 : 0;
            // A scene load brings a new BoardLogicController, so Broke has to be subscribed again.
            // The count above starts at half the score because a broken cell gives two points: a
            // game restored with 40 points starts from 20 cells.
            if (auto* logic = sim_.World().FindObjectOfType<BoardLogicController>())
                logic->Broke.Subscribe(this, [this](Shape* s) {
                    // A break reported without a shape adds no cells.
                    if (s) brokeCells_ += s->Size();
                });
        });
    }
    // GameOver and GameContinued are static and outlast this object, so handlers that use it have
    // to be taken off.
    ~Monkey() {
        LevelManager::GameOver.Unsubscribe(this);
        LevelManager::GameContinued.Unsubscribe(this);
        sim_.World().Scenes().sceneLoaded.Unsubscribe(this);
    }

    // Sets clean on each way out: false when the scene does not load or lacks its parts, otherwise
    // true only if no breach was counted.
    json Run(bool& clean) {
        // A picture that changes without a change mark logs an error, so it is a breach too.
        sim_.Platform().SetCheckRedraw(true);
        if (!sim_.Start()) {
            sim_.PrintErrors();
            clean = false;
            return {{"error", "the scene \"Main\" did not load"}};
        }
        // Made before the first game, so that every game counts the same objects.
        MyGame::AdsManager::Instance();
        sim_.Frame();
        const auto begin = std::chrono::steady_clock::now();
        while (games_ < o_.games) {
            // True before the first game, and again once a scene load has put another level
            // manager in place, whether a button in the game or the frame cap caused the load.
            if (!level_ || level_.Get() != LevelManager::Instance()) {
                if (!NewGame()) {
                    sim_.PrintErrors();
                    clean = false;
                    return {{"error", "the play scene lacks its board or level manager"}};
                }
            }
            // The load needs the frame that Step runs to take effect; the loop then comes back to
            // the test above and finds the new game. Act is left out, so no new input is sent in
            // the restart frame.
            if (sim_.Frames() - gameStartFrame_ >= o_.maxFramesPerGame) {
                ++capped_;
                MyGame::GameManager::LoadScene("Main", false);
                Step("restart at the frame cap");
                continue;
            }
            Act();
            // When Act sent nothing, event_ is empty and Step keeps the older event for its
            // reports.
            Step(event_);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        // The maps are copied into objects made beforehand, so a run without taps reports {} and
        // not null.
        json taps = json::object();
        for (const auto& [k, n] : taps_) taps[k] = n;
        json keys = json::object();
        for (const auto& [k, n] : keys_) keys[k] = n;
        json kinds = json::object();
        for (const auto& [k, n] : byKind_) kinds[k] = n;
        // Capped games do not count against the run.
        clean = breachCount_ == 0;
        return {
            {"mode", "monkey"},
            {"seed", o_.seed},
            {"games", games_},
            {"cappedGames", capped_},
            {"frames", sim_.Frames()},
            {"events", events_},
            {"moves", moves_},
            {"gameOvers", gameOvers_},
            {"continues", continues_},
            {"buttonTaps", taps},
            {"keyPresses", keys},
            {"wallSeconds", wall},
            {"framesPerSecond", wall > 0 ? static_cast<double>(sim_.Frames()) / wall : 0.0},
            {"eventsPerSecond", wall > 0 ? static_cast<double>(events_) / wall : 0.0},
            {"peakResidentKb", SimGame::PeakResidentKb()},
            {"steadyObjectsPerGame", steadyObjects_},
            {"unmarkedRedraws", sim_.Platform().UnmarkedChanges()},
            {"breaches", breachCount_},
            {"breachKinds", kinds},
            {"firstBreaches", breaches_},
        };
    }

  private:
    // ---- the game -------------------------------------------------------------------------

    bool NewGame() {
        // Raised before the scene is looked at, so the traces and breaches of this game carry its
        // number, beginning at 1.
        ++games_;
        scene_ = sim_.Find();
        if (!scene_.Ok()) return false;
        level_ = scene_.level;
        logic_ = scene_.logic;
        input_ = scene_.input;
        ui_ = sim_.World().FindObjectOfType<MyGame::UIManager>();
        gameStartFrame_ = sim_.Frames();
        // A wait must not carry over into the next game. Clearing reported_ below lets a kind of
        // breach be reported again in the new game.
        processingSeconds_ = frozenSeconds_ = landingSeconds_ = 0;
        reported_.clear();
        heldByMonkey_ = false;
        // Frame times other than 1/60 move the races to other frames.
        static constexpr double kFrameTimes[] = {1.0 / 60, 1.0 / 60, 1.0 / 30, 1.0 / 120, 1.0 / 20};
        // Range with whole numbers leaves out its upper bound, so this draws an index from 0 to 4.
        // As 1/60 is listed twice, it comes up in two games of five on average.
        sim_.Platform().SetFrameTime(kFrameTimes[random_.Range(0, 5)]);
        // Hasty and patient players: a patient one lets screens finish their animations.
        activity_ = random_.Range(0.1f, 0.6f);
        // The first game sets the mark, with 0 meaning that there is none yet. Objects that
        // survive a reload would raise the count of a later game above it.
        const std::size_t objects = sim_.SteadyObjectCount();
        if (steadyObjects_ == 0) steadyObjects_ = objects;
        if (objects != steadyObjects_)
            Breach("object count",
                   fmt::format("{} steady objects at the start of a game, {} at the first", objects,
                               steadyObjects_));
        return true;
    }

    // Whether a screen that covers the board is up: every panel of the play scene's manager but
    // the play screen, and the shared screens.
    std::string ModalShowing() const {
        // Entries may be null, and the loop at the end skips them.
        std::vector<const Vantrel::Essentials::UI::Panel*> panels{
            MyGame::SharedUIManager::LoadingPanel(), MyGame::SharedUIManager::RatingPopUp(),
            MyGame::SharedUIManager::PopUpPanel(), MyGame::SharedUIManager::ConsentPanel()};
        if (ui_)
            for (const auto& p : ui_->Panels())
                if (!dynamic_cast<MyGame::GamePlayPanel*>(p.Get())) panels.push_back(p.Get());
        // The first active panel gives its name, and an empty string means that the board is
        // uncovered. Act steers by this, and Step puts the name into a breach.
        for (const auto* p : panels)
            if (p && p->Owner().ActiveInHierarchy()) return p->Owner().Name();
        return "";
    }

    // ---- the finger -----------------------------------------------------------------------

    Vector2 ScreenSize() {
        const Vector2Int s = sim_.Platform().ScreenSize();
        return {static_cast<float>(s.x), static_cast<float>(s.y)};
    }
    Vector2 RandomScreenPoint() {
        const Vector2 s = ScreenSize();
        // Pixels run from 0 to size - 1, so the point stays on the screen.
        return {random_.Range(0.0f, s.x - 1), random_.Range(0.0f, s.y - 1)};
    }
    // This and Pitch take the board from scene_, so they can be called only after NewGame has
    // found one.
    Vector2 CellPoint(Vector2Int c) { return BoardScript::CellScreenPoint(*scene_.board, c); }
    float Pitch() { return BoardScript::ColumnPitchPixels(*scene_.board); }
    // A cell of a random shape on the grid, or of a random cell when the grid is empty.
    Vector2 ShapePoint() {
        const auto shapes = scene_.logic->ShapeController()->Shapes();
        if (shapes.empty())
            return CellPoint({random_.Range(0, scene_.board->Columns()),
                              random_.Range(0, scene_.board->Rows())});
        Shape* s =
            shapes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(shapes.size())))];
        // Coordinate() is the leftmost cell: a shape of size 3 at x 2 gives column 2, 3 or 4.
        Vector2 p = CellPoint({s->Coordinate().x + random_.Range(0, s->Size()), s->Coordinate().y});
        // Anywhere on the cell, not only its centre.
        p.x += random_.Range(-0.45f, 0.45f) * Pitch();
        // Up to 0.45 of the pitch to either side, short of 0.5, where the next cell begins.
        p.y += random_.Range(-0.45f, 0.45f) * Pitch();
        return p;
    }
    // The centres of every button on screen, with their names.
    std::vector<std::pair<std::string, Vector2>> Buttons() {
        // Collected first, because the canvas walk visits objects of other kinds too and has to
        // tell those that carry a Button from the rest. A button the walk does not reach is left
        // out.
        std::set<const Engine::SceneObject*> owners;
        for (Engine::Button* b : sim_.World().FindObjectsOfType<Engine::Button>())
            owners.insert(&b->Owner());
        std::vector<std::pair<std::string, Vector2>> out;
        Engine::Canvas::Walk(
            sim_.World(), sim_.Platform().ScreenSize(), [&](const Engine::Canvas::Visit& v) {
                if (!owners.count(&v.object)) return;
                const auto r = v.frame.CanvasRect();
                // The rectangle is in canvas units and the scale turns it into screen pixels: min
                // 100, size 40 and scale 2 give a centre at 240.
                out.emplace_back(v.object.Name(), (r.min + r.size * 0.5f) * v.scale);
            });
        return out;
    }

    // Puts the finger down and leaves it there; Act moves or lifts it in later frames. pressAt_
    // keeps the place of the press for Step's UI test, since finger_ moves on.
    void Press(Vector2 p, const std::string& what) {
        pressAt_ = p;
        pressed_ = true;
        sim_.Platform().Down(p);
        finger_ = p;
        heldByMonkey_ = true;
        Event(fmt::format("{} at ({:.0f}, {:.0f})", what, p.x, p.y));
    }
    // Sends a whole gesture within one frame. The burst must not be empty, since its last event
    // tells where the finger is left and whether it is still down.
    void Burst(const std::vector<PointerEvent>& burst, const std::string& what) {
        for (const auto& e : burst)
            if (e.kind == PointerEvent::Kind::Down) {
                pressAt_ = e.at;
                pressed_ = true;
            }
        sim_.Platform().InOneFrame(burst);
        finger_ = burst.back().at;
        heldByMonkey_ = burst.back().kind != PointerEvent::Kind::Up;
        Event(what);
    }
    // The trace gives Frames() + 1, because the event is meant for the frame that Step runs next.
    void Event(std::string what) {
        ++events_;
        event_ = std::move(what);
        if (o_.trace)
            std::fprintf(stderr, "game %d frame %ld: %s\n", games_, sim_.Frames() + 1,
                         event_.c_str());
    }

    // Picks this frame's event, if any.
    void Act() {
        // Step reads event_ and pressed_ after this call, so both must speak of this frame only.
        event_.clear();
        pressed_ = false;
        // Counts down before the focus is worked out: set to 3, it keeps the focus away for two
        // frames and gives it back in the third.
        if (focusOutFrames_ > 0 && --focusOutFrames_ == 0) Event("focus returns");
        // A full-screen ad on a phone has the app's focus while it is up.
        const bool focused = focusOutFrames_ == 0 && !ads_.TakesFocus();
        if (focused != sim_.Platform().HasFocus()) sim_.Platform().SetFocus(focused);
        // Input sent earlier is still waiting, so nothing new is added until the platform has
        // taken it.
        if (sim_.Platform().HasQueuedEvents()) return;
        // One draw serves two purposes: with a finger down it chooses between holding, moving and
        // lifting, and without one it is held against activity_.
        const float r = random_.Value();
        if (heldByMonkey_) {
            if (r < 0.25f) return;  // held still
            // The moves are used up before the finger is lifted. With dragStep_ at -1.5 and a
            // factor from 0.5 to 1.5, one move goes 0.75 to 2.25 columns to the left.
            if (dragMovesLeft_ > 0) {
                --dragMovesLeft_;
                finger_.x += dragStep_ * Pitch() * random_.Range(0.5f, 1.5f);
                finger_.y += random_.Range(-0.3f, 0.3f) * Pitch();
                sim_.Platform().Move(finger_);
                Event(fmt::format("move to ({:.0f}, {:.0f})", finger_.x, finger_.y));
                return;
            }
            // r is at least 0.25 here. So once the moves are used up, the finger stays down in
            // about 25 frames of 100, lifts in place in 55 and lifts off the screen in 20.
            if (r < 0.8f) {
                sim_.Platform().Up(finger_);
                heldByMonkey_ = false;
                Event(fmt::format("release at ({:.0f}, {:.0f})", finger_.x, finger_.y));
            } else {
                // Five pixels beyond one of two edges of the screen. The Move takes the finger
                // there first, so that the Up arrives outside.
                const Vector2 off = random_.Value() < 0.5f ? Vector2{finger_.x, -5}
                                                           : Vector2{ScreenSize().x + 5, finger_.y};
                Burst({{PointerEvent::Kind::Move, off}, {PointerEvent::Kind::Up, off}},
                      "release off the board");
            }
            return;
        }
        if (r > activity_) return;  // nothing this frame
        // Mostly the board while it is in play, mostly buttons while a screen is up, so that
        // games are played to their end as well as broken off.
        const bool onBoard =
            level_->CurrentState() == LevelManager::State::Playing && ModalShowing().empty();
        // Keys and a pad's buttons now and then in play, often over a card, most over an ad.
        const float keyShare = ads_.Open() ? 0.6f : onBoard ? 0.03f : 0.3f;
        // This needs a fresh draw: r is known to be no greater than activity_ by now, so comparing
        // it with a share would favour the keys.
        if (random_.Value() < keyShare) {
            PressKey();
            return;
        }
        const float buttonShare = onBoard ? 0.015f : 0.6f;
        const float pick = random_.Value();
        if (pick < buttonShare) {
            const auto buttons = Buttons();
            if (buttons.empty()) return;
            const auto& [name, at] = buttons[static_cast<std::size_t>(
                random_.Range(0, static_cast<int>(buttons.size())))];
            // Restarts are rare in play, so that games also reach their end.
            const bool playing = level_->CurrentState() == LevelManager::State::Playing;
            // About three in a hundred get through. A tap dropped here is not counted, as taps_ is
            // raised only afterwards.
            if (playing && name.find("Restart") != std::string::npos && random_.Value() < 0.97f)
                return;
            ++taps_[name];
            // Half of the taps go down and up in one frame, while the others stay down until Act
            // lifts the finger, so that buttons meet both kinds.
            if (random_.Value() < 0.5f) {
                Burst({{PointerEvent::Kind::Down, at}, {PointerEvent::Kind::Up, at}},
                      fmt::format("tap on {} in one frame", name));
            } else {
                // With no moves left over from an earlier drag, the finger stays on the button
                // until it is lifted.
                dragMovesLeft_ = 0;
                Press(at, fmt::format("press on {}", name));
            }
            return;
        }
        // Spreads the part of pick above buttonShare over 0 to 1 again, so that the limits below
        // mean the same on the board and under a screen: pick 0.8 with a share of 0.6 gives 0.5, a
        // press on a shape.
        const float rest = (pick - buttonShare) / (1 - buttonShare);
        if (rest < 0.55f) {
            // From 0 to 7 moves; with 0 the press is a plain tap on the shape or a long hold.
            dragMovesLeft_ = random_.Range(0, 8);
            dragStep_ = random_.Range(-2.0f, 2.0f);
            Press(ShapePoint(), "press on a shape");
        } else if (rest < 0.65f) {
            dragMovesLeft_ = random_.Range(0, 4);
            dragStep_ = random_.Range(-1.0f, 1.0f);
            Press(RandomScreenPoint(), "press anywhere");
        } else if (rest < 0.96f) {
            const Vector2 from = ShapePoint();
            // Whole columns from -4 to 4, where 0 makes the flick a tap. The target is not held to
            // the board, so a flick may end beyond its edge.
            const Vector2 to{from.x + static_cast<float>(random_.Range(-4, 5)) * Pitch(), from.y};
            Burst({{PointerEvent::Kind::Down, from},
                   {PointerEvent::Kind::Move, to},
                   {PointerEvent::Kind::Up, to}},
                  fmt::format("flick from ({:.0f}, {:.0f}) to x {:.0f} in one frame", from.x,
                              from.y, to.x));
        } else if (focusOutFrames_ == 0) {
            // Only a later call of Act takes the focus away, so this frame still runs as it was.
            focusOutFrames_ = random_.Range(1, 120);
            Event("focus lost");
        }
    }

    // Back above all (it leaves cards, closes ads and pauses), then Confirm and the arrows.
    void PressKey() {
        using Engine::KeyCode;
        using Engine::PadButton;
        // upTo is a running total, so a row's chance is the step from the row before: Space has
        // 0.55 - 0.50, or 5 in 100. A row names a key or a pad button: KeyCode::None marks the pad
        // rows, and PadButton::Count only fills the place in the key rows.
        struct Choice {
            float upTo;
            KeyCode key;
            PadButton pad;
            const char* name;
        };
        static constexpr Choice kChoices[] = {
            {0.28f, KeyCode::Escape, PadButton::Count, "Escape"},
            {0.36f, KeyCode::None, PadButton::B, "pad B"},
            {0.50f, KeyCode::Return, PadButton::Count, "Enter"},
            {0.55f, KeyCode::Space, PadButton::Count, "Space"},
            {0.60f, KeyCode::None, PadButton::A, "pad A"},
            {0.67f, KeyCode::Up, PadButton::Count, "Up"},
            {0.74f, KeyCode::Down, PadButton::Count, "Down"},
            {0.81f, KeyCode::Left, PadButton::Count, "Left"},
            {0.88f, KeyCode::Right, PadButton::Count, "Right"},
            {0.94f, KeyCode::P, PadButton::Count, "P"},
            {1.00f, KeyCode::None, PadButton::Start, "pad Start"},
        };
        const float pick = random_.Value();
        for (const Choice& c : kChoices) {
            // The first row whose total is not below pick wins: 0.52 passes Escape, pad B and
            // Enter and stops at Space. The rows must stay in rising order and end at 1, or some
            // picks would find no key.
            if (pick > c.upTo) continue;
            if (c.key != KeyCode::None)
                sim_.Platform().Key(c.key);
            else
                sim_.Platform().Pad(c.pad);
            ++keys_[c.name];
            Event(fmt::format("key {}{}", c.name, ads_.Open() ? " over an ad" : ""));
            return;
        }
    }

    // ---- one frame and its checks ---------------------------------------------------------

    void Step(const std::string& what) {
        // A frame without an event keeps the older text, so a breach that shows up later still
        // names the event before it.
        if (!what.empty()) lastEvent_ = fmt::format("frame {}: {}", sim_.Frames() + 1, what);
        // The state is taken before the frame, as it was when the input was sent. Afterwards the
        // same input may have closed the screen or ended the game, and a drag would be judged by
        // the wrong state.
        const std::string modalBefore = ModalShowing();
        const bool adBefore = ads_.Open();
        const bool focusedBefore = sim_.Platform().HasFocus();
        // Tested only for a press sent in this frame, at the point where it went down; a finger
        // that is dragged over a button later does not count.
        const bool overUI = pressed_ && Engine::Canvas::Raycast(pressAt_) != nullptr;
        const bool overBefore = level_ && level_->CurrentState() == LevelManager::State::GameOver;
        const Shape* dragBefore = input_ ? input_->DraggingShape() : nullptr;
        // Taken before the ad service runs, so that what it logs is counted with this step.
        const std::size_t logFrom = sim_.Logs().Entries().size();
        const std::string ad = ads_.Tick();
        if (!ad.empty()) {
            ++events_;
            if (o_.trace)
                std::fprintf(stderr, "game %d frame %ld: %s\n", games_, sim_.Frames() + 1,
                             ad.c_str());
            lastEvent_ = fmt::format("frame {}: {}", sim_.Frames() + 1, ad);
        }
        sim_.Frame();
        // The ad service may have had an event inside the frame as well. If its last one is not
        // the one that Tick gave, breaches found below are tied to it.
        if (!ads_.LastEvent().empty() && ads_.LastEvent() != ad)
            lastEvent_ = fmt::format("frame {}: {}", sim_.Frames(), ads_.LastEvent());
        const auto& entries = sim_.Logs().Entries();
        // Warnings are breaches here, while in the bot games they are only counted.
        for (std::size_t i = logFrom; i < entries.size(); ++i)
            if (entries[i].level == Engine::LogLevel::Error ||
                entries[i].level == Engine::LogLevel::Warning)
                Breach(
                    entries[i].level == Engine::LogLevel::Error ? "error logged" : "warning logged",
                    entries[i].message);
        // Only after the loop, as entries refers to the list that this empties.
        sim_.Logs().Clear();
        sim_.Platform().Recorder().ClearPlays();
        // A scene load destroyed this game's pieces: the next game is checked from its start.
        if (!level_ || !input_ || !logic_ || level_.Get() != LevelManager::Instance()) return;
        const Shape* dragNow = input_->DraggingShape();
        // A drag has begun when a shape is held now that was not held before the frame. dragBefore
        // may point to a shape that the frame destroyed, so it is compared and not followed.
        if (dragNow && dragNow != dragBefore) {
            ++moves_;
            if (!modalBefore.empty())
                Breach("board input under a modal screen",
                       fmt::format("a drag began while {} covered the board", modalBefore));
            if (adBefore) Breach("board input under an ad", "a drag began under a full-screen ad");
            if (overUI) Breach("press through the UI", "a press on a UI element grabbed a shape");
            if (!focusedBefore)
                Breach("input while unfocused", "a drag began while the game had no focus");
            if (overBefore) Breach("input after game over", "a drag began after the game was over");
        }
        CheckGrid();
        CheckScore();
        CheckCards();
        CheckProgress();
    }

    // Every cell names a shape that covers it; when nothing moves, every live shape is on the
    // grid, on its tile and opaque.
    void CheckGrid() {
        BoardShapeController& shapes = *logic_->ShapeController();
        const OccupancyGrid& grid = shapes.Grid();
        for (int y = 0; y < grid.Rows(); ++y)
            for (int x = 0; x < grid.Columns(); ++x) {
                const Shape* s = grid.At(x, y);
                if (!s) continue;
                const Vector2Int c = s->Coordinate();
                // A shape of size 3 at column 2 covers columns 2, 3 and 4 of its row, so a cell at
                // x 5 that names it is a breach.
                if (c.y != y || x < c.x || x >= c.x + s->Size())
                    Breach("grid", fmt::format("cell ({}, {}) names a shape of size {} at ({}, {})",
                                               x, y, s->Size(), c.x, c.y));
            }
        // The checks below compare drawn places with the grid, and the two may rightly differ
        // while shapes fall or glide.
        if (!Settled()) return;
        const auto onGrid = shapes.Shapes();
        const std::set<const Shape*> inGrid(onGrid.begin(), onGrid.end());
        Board& board = *scene_.board;
        const float half = board.TileSize() * 0.5f;
        const bool playing = level_->CurrentState() == LevelManager::State::Playing;
        // Goes through the shapes in the world and not those on the grid, since a shape the grid
        // has lost can only be found this way.
        for (Shape* s : sim_.World().FindObjectsOfType<Shape>()) {
            const auto p = s->transform().Position();
            if (!inGrid.count(s)) {
                Breach(
                    "ghost shape",
                    fmt::format("a shape of size {} drawn at ({:.2f}, {:.2f}) is not on the grid",
                                s->Size(), p.x, p.y));
                // Off the grid there is no tile to compare the shape with.
                continue;
            }
            const auto tile = board.CellPosition(s->Coordinate());
            // Half a tile on each axis is allowed for; beyond that the shape would seem to lie on
            // a neighbouring tile.
            if (std::abs(tile.x - p.x) > half || std::abs(tile.y - p.y) > half)
                Breach("shape off its tile",
                       fmt::format("the shape at ({}, {}) is drawn at ({:.2f}, {:.2f}), its tile "
                                   "at ({:.2f}, {:.2f})",
                                   s->Coordinate().x, s->Coordinate().y, p.x, p.y, tile.x, tile.y));
            // Asked only in play, so shapes that are faded after the game is over are no breach.
            if (playing && s->Renderer() && s->Renderer()->GetColor().a < 1)
                Breach(
                    "faded shape",
                    fmt::format("the shape at ({}, {}) stays at opacity {:.2f} in play",
                                s->Coordinate().x, s->Coordinate().y, s->Renderer()->GetColor().a));
        }
    }
    // No turn, landing or drag is under way.
    bool Settled() {
        // The flags alone are not enough: routines of these three hosts may still be at work, and
        // one that is puts the checks off to a later frame.
        auto& r = sim_.World().Routines();
        return !logic_->Processing() && !input_->DraggingShape() &&
               r.CountForHost(logic_->HostKey()) == 0 && r.CountForHost(input_->HostKey()) == 0 &&
               r.CountForHost(scene_.game->HostKey()) == 0;
    }

    void CheckScore() {
        const int score = level_->Score();
        // Two points for a cell: 7 broken cells make 14. The score comes from the level and the
        // cells from the Broke events, so a break that is missed or scored twice makes them
        // differ.
        if (score != 2 * brokeCells_)
            Breach("score", fmt::format("score {} for {} broken cells", score, brokeCells_));
        // A daily game leaves the endless game's best as it was. Asked of the scene on screen,
        // not of the mode: the mode changes a frame before the scene does.
        if (!DailyTally::Current()) bestSeen_ = std::max(bestSeen_, score);
        // bestSeen_ runs through all games of the run and is not reset by NewGame, so the best
        // score has to survive the scene loads in between.
        const int best = MyGame::GameManager::BEST_SCORE;
        if (best != bestSeen_)
            Breach("best score",
                   fmt::format("best score {}, highest score seen {}", best, bestSeen_));
    }

    // The continue offer and the game-over card never take touches together, and the game-over
    // card is never up over a game in play.
    void CheckCards() {
        if (!ui_) return;
        // A card takes touches while it is shown or on its way in; in any other state it does not
        // count as interactive.
        auto interactive = [](const Vantrel::Essentials::UI::Panel* p) {
            if (!p || !p->Owner().ActiveInHierarchy()) return false;
            const ShowState s = p->CurrentShowState();
            return s == ShowState::Show || s == ShowState::ShowAnimation;
        };
        if (interactive(ui_->GetContinuePanel()) && interactive(ui_->GetGameOverPanel()))
            Breach("two cards", "the continue card and the game-over card are both interactive");
        // Here an active card is enough, whatever its show state.
        const auto* over = ui_->GetGameOverPanel();
        if (over && over->Owner().ActiveInHierarchy() &&
            level_->CurrentState() == LevelManager::State::Playing)
            Breach("game over in play", "the game-over card is up over a game in play");
    }

    // Turns end, landings end and input comes back within a bounded time.
    void CheckProgress() {
        if (!sim_.Platform().HasFocus()) return;  // the game clock stands still meanwhile
        const float dt = static_cast<float>(sim_.Platform().FrameDelta());
        // Each timer grows only while its condition holds without a break, and otherwise goes back
        // to 0. Game time is added up, so 60 seconds are 1200 frames at 1/20 and 7200 at 1/120.
        processingSeconds_ = logic_->Processing() ? processingSeconds_ + dt : 0;
        // Input that is not Active is left out; the wait counted is for input that is Active but
        // does not take touches.
        frozenSeconds_ = input_->Active && !input_->Interactable ? frozenSeconds_ + dt : 0;
        landingSeconds_ = input_->LandingCount() > 0 ? landingSeconds_ + dt : 0;
        if (processingSeconds_ > kTurnBoundSeconds)
            Breach("turn never ends",
                   fmt::format("a turn has run for {:.0f} s", processingSeconds_));
        if (frozenSeconds_ > kTurnBoundSeconds)
            Breach("input never returns",
                   fmt::format("input has been off for {:.0f} s in play", frozenSeconds_));
        if (landingSeconds_ > kTurnBoundSeconds)
            Breach("landing never ends",
                   fmt::format("a shape has glided for {:.0f} s", landingSeconds_));
    }

    // One breach per kind and game is reported; the rest are counted.
    void Breach(const std::string& kind, const std::string& what) {
        if (!reported_.insert(kind).second) return;
        ++breachCount_;
        ++byKind_[kind];
        // Stops the list at 60 entries to keep the report short. The totals above are raised
        // before this test, so they can go beyond 60.
        if (breaches_.size() < 60)
            breaches_.push_back({{"game", games_},
                                 {"frame", sim_.Frames()},
                                 {"seed", o_.seed},
                                 {"kind", kind},
                                 {"what", what},
                                 {"after", lastEvent_}});
    }

    MonkeyOptions o_;
    // Declared before the references to scene objects below, so it is destroyed after them.
    SimGame::Sim sim_;
    MonkeyAds& ads_;
    Engine::RandomState random_;

    SimGame::Sim::Scene scene_;
    Engine::Ref<LevelManager> level_;
    Engine::Ref<BoardLogicController> logic_;
    Engine::Ref<BoardInputController> input_;
    Engine::Ref<MyGame::UIManager> ui_;

    int games_ = 0, capped_ = 0, gameOvers_ = 0, continues_ = 0;
    long gameStartFrame_ = 0, events_ = 0, moves_ = 0;
    std::size_t steadyObjects_ = 0;
    int brokeCells_ = 0, bestSeen_ = 0;
    float processingSeconds_ = 0, frozenSeconds_ = 0, landingSeconds_ = 0;

    Vector2 finger_, pressAt_;
    // pressed_ speaks of a press sent by the latest Act, while heldByMonkey_ lasts over the frames
    // until the finger is lifted.
    bool pressed_ = false, heldByMonkey_ = false;
    int dragMovesLeft_ = 0, focusOutFrames_ = 0;
    float dragStep_ = 0;
    float activity_ = 0.5f;  // the chance of an event in a frame without a finger down
    std::string event_, lastEvent_;

    std::set<std::string> reported_;
    std::map<std::string, int> byKind_, taps_, keys_;
    long breachCount_ = 0;
    json breaches_ = json::array();
};

}  // namespace

json RunMonkey(const MonkeyOptions& options, bool& clean) {
    // The ad service draws from its own seed, derived from the same option, so that one --seed
    // settles both.
    auto owned = std::make_unique<MonkeyAds>(options.seed ^ 0x5bd1e995u);
    // Taken before the move below. Moving the pointer hands over ownership but leaves the object
    // where it is, so the Monkey can go on using it through this reference.
    MonkeyAds& ads = *owned;
    Engine::Ads::Install(std::move(owned));
    json report;
    {
        // The inner block destroys the Monkey and its Sim before the ad service is taken away,
        // since the Monkey holds a reference to it.
        Monkey monkey(options, ads);
        report = monkey.Run(clean);
    }
    Engine::Ads::Install(nullptr);
    return report;
}
