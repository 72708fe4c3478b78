/*
 * Answers board events with floating labels, a sound and a small shake of the shape. OnEnable
 * connects to the logic and input components on the same object, and OnDisable cancels those
 * connections. Breaking waves lead to a rainbow or chain label, scored waves to a points label,
 * and refused moves to the clip and the Nudge routine, which runs over several frames.
 */
#include "game/board_feedback.h"

#include <algorithm>
#include <cmath>

#include "board/board.h"
#include "board/board_audio.h"
#include "board/shape.h"
#include "engine/core/motion.h"
#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "game/level_manager.h"

void BoardFeedback::Fields(Engine::FieldVisitor& f) {
    f("_pointsTemplate", _pointsTemplate);
    f("_chainTemplate", _chainTemplate);
    f("_rainbowColor", _rainbowColor);
    f("_refusedClip", _refusedClip);
}

void BoardFeedback::OnEnable() {
    Component::OnEnable();
    // Either component may be absent; its events are then simply not followed. The handlers
    // capture this, so the connections are kept in members for OnDisable to cancel.
    if (auto* logic = GetComponent<BoardLogicController>()) {
        breaking_ = logic->WaveBreaking.Connect(
            [this](const BoardLogicController::BreakWave& w) { OnWaveBreaking(w); });
        scored_ = logic->WaveScored.Connect(
            [this](const BoardLogicController::BreakWave& w) { OnWaveScored(w); });
    }
    input_ = GetComponent<BoardInputController>();
    if (input_)
        refused_ = input_->MoveRefused.Connect([this](Shape* s, int d) { OnMoveRefused(s, d); });
}

void BoardFeedback::OnDisable() {
    Component::OnDisable();
    breaking_.Cancel();
    scored_.Cancel();
    refused_.Cancel();
    input_ = nullptr;
}

void BoardFeedback::OnWaveScored(const BoardLogicController::BreakWave& wave) {
    if (!_pointsTemplate) return;
    if (auto* points = Engine::Instantiate(_pointsTemplate, wave.centre))
        points->SetValue(LevelManager::PointsForCells(wave.cells));
}

void BoardFeedback::OnWaveBreaking(const BoardLogicController::BreakWave& wave) {
    if (wave.rainbow) {
        // Rainbow takes precedence, so a rainbow wave late in a chain shows no chain count. Waves
        // with an index below 2 get no label.
        SpawnLabel(RainbowText, ChainPlace(wave), _rainbowColor);
    } else if (wave.index >= 2 && _chainTemplate) {
        const Engine::TextMesh* look = _chainTemplate->Label();
        SpawnLabel(ChainText(wave.index), ChainPlace(wave),
                   look ? look->GetColor() : Engine::Color::White());
    }
}

Engine::Vector3 BoardFeedback::ChainPlace(const BoardLogicController::BreakWave& wave) {
    Board* board = GetComponent<Board>();
    if (!board || board->Rows() <= 0) return wave.centre;
    const Engine::Vector3 bottom = board->CellPosition({0, 0});
    const float pitch = board->TileSize() + board->Spacing();
    const float midX = (bottom.x + board->CellPosition({board->Columns() - 1, 0}).x) / 2;
    const float row = static_cast<float>(std::max(wave.topRowLeft, wave.topRowBroken) + 1);
    const float highest = static_cast<float>(board->Rows()) - 0.1f;
    return {midX, bottom.y + pitch * (std::min(row, highest) + 0.25f), wave.centre.z};
}

void BoardFeedback::SpawnLabel(const std::string& text, Engine::Vector3 at, Engine::Color color) {
    if (!_chainTemplate) return;
    auto* label = Engine::Instantiate(_chainTemplate, at);
    if (!label || !label->Label()) return;
    label->SetText(text);
    label->Label()->SetColor(color);
}

void BoardFeedback::OnMoveRefused(Shape* shape, int direction) {
    // Played before the checks below, so the refusal is still heard when reduced motion suppresses
    // the nudge.
    BoardAudio::PlayClipIfCan(_refusedClip.Value().Get());
    if (!shape || Engine::Motion::reduced) return;
    ++nudges_;
    StartRoutine(Nudge(shape, direction));
}

Engine::Routine BoardFeedback::Nudge(Engine::Ref<Shape> shape, int direction) {
    Board* board = GetComponent<Board>();
    if (!shape || !board) co_return;
    const Engine::Vector2Int cell = shape->Coordinate();
    // Taken from the cell, not from where the shape is now, so a nudge that starts during another
    // still returns to the proper place.
    const Engine::Vector3 home = board->CellPosition(cell);
    // The floor keeps the division by time below from meeting zero.
    const float time = std::max(0.02f, _nudgeTime.Value());
    const float reach = _nudgeDistance.Value() * board->TileSize() * static_cast<float>(direction);
    for (float t = 0;; t += Engine::Time::deltaTime) {
        // A shape picked up again, moved by a turn or broken is no longer the nudge's to place.
        if (!shape || shape->Coordinate() != cell) co_return;
        if (input_ && input_->DraggingShape() == shape.Get()) co_return;
        if (t >= time) break;
        // Half a sine wave: with a time of 0.2 the offset is 0 at the start, the full reach at 0.1
        // and back to 0 at 0.2. A negative direction makes reach negative and mirrors the move.
        const float offset = reach * std::sin(3.14159265f * t / time);
        shape->transform().SetPosition({home.x + offset, home.y, home.z});
        co_await Engine::NextFrame();
    }
    // Frames seldom land exactly on the end time, so the last offset is cleared by placing the
    // shape on its cell.
    shape->transform().SetPosition(home);
}
