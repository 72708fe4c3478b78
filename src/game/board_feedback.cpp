#include "game/board_feedback.h"

#include "board/board.h"
#include "engine/scene/world.h"
#include "game/level_manager.h"

void BoardFeedback::Fields(Engine::FieldVisitor& f) {
    f("_pointsTemplate", _pointsTemplate);
    f("_chainTemplate", _chainTemplate);
    f("_chainOffset", _chainOffset);
    f("_rainbowColor", _rainbowColor);
}

void BoardFeedback::OnEnable() {
    Component::OnEnable();
    if (auto* logic = GetComponent<BoardLogicController>()) {
        logic->WaveBroke.Subscribe(
            this, [this](const BoardLogicController::BreakWave& w) { OnWaveBroke(w); });
        subscribed_ = logic;
    }
}

void BoardFeedback::OnDisable() {
    Component::OnDisable();
    if (subscribed_) subscribed_->WaveBroke.Unsubscribe(this);
    subscribed_ = nullptr;
}

void BoardFeedback::OnWaveBroke(const BoardLogicController::BreakWave& wave) {
    if (_pointsTemplate) {
        if (auto* points = Engine::Instantiate(_pointsTemplate, wave.centre))
            points->SetValue(LevelManager::PointsForCells(wave.cells));
    }
    Board* board = GetComponent<Board>();
    const float tile = board ? board->TileSize() : 1.0f;
    const Engine::Vector3 above = wave.centre + Engine::Vector3{0, _chainOffset * tile, 0};
    if (wave.rainbow) {
        SpawnLabel(RainbowText, above, _rainbowColor);
    } else if (wave.index >= 2 && _chainTemplate) {
        const Engine::TextMesh* look = _chainTemplate->Label();
        SpawnLabel(ChainText(wave.index), above, look ? look->GetColor() : Engine::Color::White());
    }
}

void BoardFeedback::SpawnLabel(const std::string& text, Engine::Vector3 at, Engine::Color color) {
    if (!_chainTemplate) return;
    auto* label = Engine::Instantiate(_chainTemplate, at);
    if (!label || !label->Label()) return;
    label->Label()->SetText(text);
    label->Label()->SetColor(color);
}
