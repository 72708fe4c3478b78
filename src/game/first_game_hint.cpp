#include "game/first_game_hint.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/board_logic_controller.h"
#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "engine/core/motion.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/board_input_controller.h"
#include "game/board_key_control.h"
#include "game/level_manager.h"

namespace {

constexpr float kGhostAlpha = 0.45f;

float Ease(float u) {
    return u * u * (3 - 2 * u);
}

}  // namespace

void FirstGameHint::Fields(Engine::FieldVisitor& f) {
    f("_logic", _logic);
    f("_hand", _hand);
    f("_ghost", _ghost);
    f("_caption", _caption);
    f("_dragTime", _dragTime);
    f("_restTime", _restTime);
}

void FirstGameHint::OnEnable() {
    Component::OnEnable();
    pending_ = !Engine::Prefs::HasKey(PrefKey);
    if (_logic) input_ = _logic->GetComponent<BoardInputController>();
    if (input_) moved_ = input_->ShapeMoved.Connect([this](Shape*) { OnShapeMoved(); });
    Hide();
}

void FirstGameHint::OnDisable() {
    Component::OnDisable();
    moved_.Cancel();
    Hide();
}

void FirstGameHint::ShowAgain() {
    pending_ = true;
}

void FirstGameHint::OnShapeMoved() {
    Engine::Prefs::SetInt(PrefKey, 1);
    pending_ = false;
    Hide();
}

bool FirstGameHint::BoardReady() {
    LevelManager* level = LevelManager::Instance();
    if (!_logic || !input_ || !level || level->CurrentState() != LevelManager::State::Playing)
        return false;
    if (BoardKeyControl::CardShowing && BoardKeyControl::CardShowing()) return false;
    // A board without its occupancy grid (bad scene data) has nothing to teach.
    BoardShapeController* shapes = _logic->ShapeController();
    return shapes && input_->TakesInput() && input_->LandingCount() == 0 &&
           !shapes->Shapes().empty();
}

void FirstGameHint::OnUpdate() {
    Component::OnUpdate();
    // Off while the board cannot take a move: a turn, a card, a finger or a key on a shape. It
    // comes back until a move has been made.
    const bool ready = pending_ && BoardReady() && !input_->DraggingShape();
    const bool stale =
        showing_ && (!shape_ || shape_->Coordinate() != Engine::Vector2Int{move_->x, move_->y});
    if (showing_ && (!ready || stale)) Hide();
    if (!ready) return;
    if (!showing_) Show();
    if (showing_) Animate();
}

void FirstGameHint::Show() {
    // A fixed tie-break: the same board always gets the same lesson.
    Engine::RandomState random(1);
    const OccupancyGrid& grid = _logic->ShapeController()->Grid();
    move_ = GreedyMove(grid, random);
    if (!move_) return;  // nothing can move: nothing to show
    shape_ = grid.At(move_->x, move_->y);
    if (!shape_) return;
    showing_ = true;
    time_ = 0;
    if (_ghost && shape_->Renderer()) {
        _ghost->SetSprite(shape_->Renderer()->GetSprite());
        _ghost->transform().SetLocalScale(shape_->Renderer()->transform().LossyScale());
    }
    if (_caption) _caption->SetActive(true);
}

void FirstGameHint::Hide() {
    showing_ = false;
    shape_ = nullptr;
    if (_hand) _hand->SetEnabled(false);
    if (_ghost) _ghost->SetEnabled(false);
    if (_caption) _caption->SetActive(false);
}

void FirstGameHint::Animate() {
    Board* board = _logic ? _logic->GetBoard() : nullptr;
    if (!board || !move_ || !shape_) return;
    time_ += Engine::Time::deltaTime;
    const float drag = std::max(0.1f, _dragTime.Value());
    const float cycle = drag + std::max(0.0f, _restTime.Value());
    const float t = std::fmod(time_, cycle);
    // The hand presses for the first sixth, slides, and lifts for the last sixth of the drag.
    const float u =
        Engine::Motion::reduced ? 1.0f : Ease(std::clamp((t / drag - 1 / 6.0f) * 1.5f, 0.0f, 1.0f));
    const float tile = board->TileSize();
    const float half = tile * static_cast<float>(shape_->Size() - 1) * 0.5f;
    const Engine::Vector3 from = board->CellPosition({move_->x, move_->y});
    const Engine::Vector3 to = board->CellPosition({move_->toX, move_->y});
    const Engine::Vector3 at = from + (to - from) * u;
    const bool visible = Engine::Motion::reduced || t < drag;
    if (_ghost) {
        _ghost->SetEnabled(visible);
        _ghost->transform().SetPosition({at.x + half, at.y, -0.1f});
        Engine::Color c =
            shape_->Renderer() ? shape_->Renderer()->GetColor() : Engine::Color::White();
        c.a = kGhostAlpha;
        _ghost->SetColor(c);
    }
    if (_hand) {
        _hand->SetEnabled(visible);
        // The fingertip (near the top of the picture) rests on the middle of the shape.
        _hand->transform().SetPosition({at.x + half + tile * 0.1f, at.y - tile * 0.45f, -0.2f});
        _hand->transform().SetLocalScale({tile * 1.5f, tile * 1.5f, 1});
    }
}
