/*
 * Turns events of the turn pipeline and the input into labels, a sound and a nudge. Both
 * subscriptions last from OnEnable to OnDisable. A scored wave spawns a points label and perhaps a
 * chain label; a refused move plays a clip and, unless motion is reduced, runs Nudge, which slides
 * the shape out and back while it still belongs to its cell.
 */
#include "game/board_feedback.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/board_audio.h"
#include "board/motion.h"
#include "board/shape.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game/level_manager.h"

void BoardFeedback::Fields(Engine::FieldVisitor& f) {
    f("_pointsTemplate", _pointsTemplate);
    f("_chainTemplate", _chainTemplate);
    f("_chainOffset", _chainOffset);
    f("_rainbowColor", _rainbowColor);
    f("_refusedClip", _refusedClip);
}

void BoardFeedback::OnEnable() {
    Component::OnEnable();
    if (auto* logic = GetComponent<BoardLogicController>())
        waves_ = logic->WaveScored.Connect(
            [this](const BoardLogicController::BreakWave& w) { OnWaveBroke(w); });
    input_ = GetComponent<BoardInputController>();
    if (input_)
        refused_ = input_->MoveRefused.Connect([this](Shape* s, int d) { OnMoveRefused(s, d); });
}

void BoardFeedback::OnDisable() {
    Component::OnDisable();
    // The handlers capture this component, so they must not outlive its enabled time.
    waves_.Cancel();
    refused_.Cancel();
    input_ = nullptr;
}

void BoardFeedback::OnWaveBroke(const BoardLogicController::BreakWave& wave) {
    if (_pointsTemplate) {
        if (auto* points = Engine::Instantiate(_pointsTemplate, wave.centre))
            points->SetValue(LevelManager::PointsForCells(wave.cells));
    }
    Board* board = GetComponent<Board>();
    const float tile = board ? board->TileSize() : 1.0f;
    // The offset scales with the board: -0.55 at a tile size of 2 puts the label 1.1 below the
    // wave's centre.
    const Engine::Vector3 chainAt = wave.centre + Engine::Vector3{0, _chainOffset * tile, 0};
    // Rainbow comes first: such a wave gets its label even at index 1, and at index 3 it shows no
    // chain count.
    if (wave.rainbow) {
        SpawnLabel(RainbowText, chainAt, _rainbowColor);
    } else if (wave.index >= 2 && _chainTemplate) {
        const Engine::TextMesh* look = _chainTemplate->Label();
        SpawnLabel(ChainText(wave.index), chainAt,
                   look ? look->GetColor() : Engine::Color::White());
    }
}

void BoardFeedback::SpawnLabel(const std::string& text, Engine::Vector3 at, Engine::Color color) {
    if (!_chainTemplate) return;
    auto* label = Engine::Instantiate(_chainTemplate, at);
    if (!label || !label->Label()) return;
    label->Label()->SetText(text);
    label->Label()->SetColor(color);
}

void BoardFeedback::OnMoveRefused(Shape* shape, int direction) {
    BoardAudio::PlayClipIfCan(_refusedClip.Value().Get());
    if (!shape || Motion::Reduced()) return;
    ++nudges_;
    StartRoutine(Nudge(shape, direction));
}

Engine::Routine BoardFeedback::Nudge(Engine::Ref<Shape> shape, int direction) {
    Board* board = GetComponent<Board>();
    if (!shape || !board) co_return;
    const Engine::Vector2Int cell = shape->Coordinate();
    // Taken from the cell, not the current position, so nudges that overlap do not add up their
    // offsets.
    const Engine::Vector3 home = board->CellPosition(cell);
    // The floor keeps the division by time valid when the preset is zero or negative.
    const float time = std::max(0.02f, _nudgeTime.Value());
    const float reach = _nudgeDistance.Value() * board->TileSize() * static_cast<float>(direction);
    for (float t = 0;; t += Engine::Time::deltaTime) {
        // A shape picked up again, moved by a turn or broken is no longer the nudge's to place.
        if (!shape || shape->Coordinate() != cell) co_return;
        if (input_ && input_->DraggingShape() == shape.Get()) co_return;
        if (t >= time) break;
        // Half a sine wave: with a time of 0.12 the offset is 0 at the start, the full reach at
        // 0.06 and back near 0 at the end.
        const float offset = reach * std::sin(3.14159265f * t / time);
        shape->transform().SetPosition({home.x + offset, home.y, home.z});
        co_await Engine::NextFrame();
    }
    // The loop breaks before placing the last step, so this puts the shape exactly on its cell.
    shape->transform().SetPosition(home);
}
