#include "game/board_key_control.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/board.h"
#include "board/board_shape_controller.h"
#include "board/box_grid.h"
#include "board/shape.h"
#include "engine/scene/world.h"
#include "game/board_input_controller.h"
#include "game/nav_input.h"

using NavInput::Action;

namespace {

// The middle of a shape's cells, in cells.
Engine::Vector2 Middle(const Shape& s) {
    const Engine::Vector2Int c = s.Coordinate();
    // A shape of size 2 at column 3 has its middle at 3.5; one of size 1 has it at 3.
    return {static_cast<float>(c.x) + static_cast<float>(s.Size() - 1) * 0.5f,
            static_cast<float>(c.y)};
}

}  // namespace

void BoardKeyControl::Fields(Engine::FieldVisitor& f) {
    f("_ring", _ring);
    f("_ringSprites", _ringSprites);
}

BoardInputController* BoardKeyControl::Input() {
    if (!input_) input_ = GetComponent<BoardInputController>();
    return input_.Get();
}

std::vector<Shape*> BoardKeyControl::Shapes() {
    auto* shapes = GetComponent<BoardShapeController>();
    return shapes ? shapes->Shapes() : std::vector<Shape*>{};
}

void BoardKeyControl::OnEnable() {
    Component::OnEnable();
    // The player who left the app comes back to the board as it is, not to a shape picked for
    // them while they were away.
    focusChanged_ = Engine::World::Current().focusChanged.Connect([this](bool focused) {
        if (!focused) pickAfterTurn_ = nullptr;
    });
}

void BoardKeyControl::OnDisable() {
    Component::OnDisable();
    focusChanged_.Cancel();
    if (_ring) _ring->SetEnabled(false);
}

void BoardKeyControl::OnUpdate() {
    Component::OnUpdate();
    BoardInputController* input = Input();
    // Returning before any Take leaves the key presses to the card.
    if (!input || (CardShowing && CardShowing())) return;
    KeepSelection();
    if (input->KeyPicked()) {
        if (NavInput::Take(Action::Left)) input->SlidePicked(-1);
        if (NavInput::Take(Action::Right)) input->SlidePicked(1);
        if (NavInput::Take(Action::Confirm))
            input->DropPicked();
        else if (NavInput::Take(Action::Back))
            input->CancelPicked();
        // Up and down mean nothing to a shape that only moves along its row.
        NavInput::Consume(Action::Up);
        NavInput::Consume(Action::Down);
        return;
    }
    if (!input->Active) return;
    // The first key press only brings the ring up where it is.
    const bool wasShown = RingShown();
    const bool arrows = NavInput::Pressed(Action::Up) || NavInput::Pressed(Action::Down) ||
                        NavInput::Pressed(Action::Left) || NavInput::Pressed(Action::Right);
    if (arrows && (!wasShown || !selected_)) {
        for (Action a : {Action::Up, Action::Down, Action::Left, Action::Right})
            NavInput::Consume(a);
        return;
    }
    if (NavInput::Take(Action::Up)) SelectRow(1);
    if (NavInput::Take(Action::Down)) SelectRow(-1);
    if (NavInput::Take(Action::Left)) SelectInRow(-1);
    if (NavInput::Take(Action::Right)) SelectInRow(1);
    // A pick asked for during a turn is made when the turn ends, on the shape still selected.
    const bool takes = input->TakesInput();
    // While a screen covers the board, Confirm is not taken here and no pick is queued.
    if (selected_ && !takes && !input->Covered && NavInput::Take(Action::Confirm))
        pickAfterTurn_ = selected_;
    if (takes && pickAfterTurn_) {
        // Moving the selection during the turn cancels the queued pick. The request is cleared
        // even when PickShape refuses, so it is tried once.
        if (pickAfterTurn_ == selected_) input->PickShape(*pickAfterTurn_);
        pickAfterTurn_ = nullptr;
    }
    // Confirm is only looked at first and consumed once the pick succeeds; PickShape still refuses
    // a shape that is landing or a second pick after the queued one.
    if (selected_ && takes && NavInput::Pressed(Action::Confirm)) {
        if (input->PickShape(*selected_)) NavInput::Consume(Action::Confirm);
    }
}

void BoardKeyControl::OnLateUpdate() {
    Component::OnLateUpdate();
    if (!_ring) return;
    const bool cardUp = CardShowing && CardShowing();
    BoardInputController* input = Input();
    const bool show = selected_ && NavInput::KeyMode() && !cardUp && input && input->Active;
    _ring->SetEnabled(show);
    if (!show) return;
    Shape* s = selected_.Get();
    Board* board = GetComponent<Board>();
    const BoxGrid cells(board ? board->TileSize() : 1.0f, board ? board->Spacing() : 0.0f);
    const float tile = cells.TileSize();
    const auto sprites = _ringSprites.Value();
    const auto size = static_cast<std::size_t>(s->Size());
    if (size >= 1 && size <= sprites.size()) _ring->SetSprite(sprites[size - 1].Get());
    // The shape's position is its leftmost cell; the ring is centred on all of its cells and,
    // drawn `size` tiles wide, grows by the gaps between them as the shape's picture does.
    const Engine::Vector3 p = s->transform().Position();
    _ring->transform().SetPosition({p.x + cells.SpanCentre(s->Size()), p.y, p.z});
    _ring->transform().SetLocalScale(
        {cells.Span(s->Size()) / static_cast<float>(std::max(1, s->Size())), tile, 1});
}

void BoardKeyControl::KeepSelection() {
    if (selected_) {
        // Refreshed while the shape lives, because its cells can't be asked for once it is
        // destroyed.
        lastAt_ = Middle(*selected_);
        return;
    }
    // The nearest shape to where the ring was; the lowest row's first shape at the start.
    Shape* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (Shape* s : Shapes()) {
        const Engine::Vector2 m = Middle(*s);
        // Rows count double, so a shape 1.5 columns away in the same row beats one directly above
        // at distance 2. On a tie the earlier shape in the list stays.
        const float d = std::hypot(m.x - lastAt_.x, (m.y - lastAt_.y) * 2);
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    // Null when the board has no shapes; lastAt_ then keeps its old value for the next search.
    selected_ = best;
    if (best) lastAt_ = Middle(*best);
}

void BoardKeyControl::SelectRow(int direction) {
    if (!selected_) return;
    const Engine::Vector2 from = Middle(*selected_);
    const int row = selected_->Coordinate().y;
    Shape* best = nullptr;
    int bestRow = 0;
    float bestDx = 0;
    for (Shape* s : Shapes()) {
        const int y = s->Coordinate().y;
        // The product is positive only for rows on the asked side: from row 3 going down, row 1
        // gives (-2) * (-1) = 2, while row 5 gives -2 and is skipped.
        if ((y - row) * direction <= 0) continue;
        const float dx = std::abs(Middle(*s).x - from.x);
        // The nearest row wins however far off its shapes are, and empty rows are stepped over;
        // the sideways distance decides only within that row.
        const bool nearerRow = !best || std::abs(y - row) < std::abs(bestRow - row);
        if (nearerRow || (y == bestRow && dx < bestDx)) {
            best = s;
            bestRow = y;
            bestDx = dx;
        }
    }
    if (best) selected_ = best;
}

void BoardKeyControl::SelectInRow(int direction) {
    if (!selected_) return;
    const Engine::Vector2Int c = selected_->Coordinate();
    Shape* best = nullptr;
    for (Shape* s : Shapes()) {
        const Engine::Vector2Int o = s->Coordinate();
        if (o.y != c.y || (o.x - c.x) * direction <= 0) continue;
        if (!best || std::abs(o.x - c.x) < std::abs(best->Coordinate().x - c.x)) best = s;
    }
    // With nothing further on that side the selection stays put; it doesn't wrap round.
    if (best) selected_ = best;
}
