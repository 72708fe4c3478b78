#include "board/board_tile.h"

#include <fmt/format.h>

#include "board/board.h"

void BoardTile::Fields(Engine::FieldVisitor& f) {
    f("_spRenderer", _spRenderer);
    f("_oddColor", _oddColor);
    f("_evenColor", _evenColor);
    f("_size", _size);
    f("_scale", _scale);
    f("_coordinate", _coordinate);
}

void BoardTile::SetBoard(Board* board) { _board = board; }

void BoardTile::OnCreate() { Component::OnCreate(); }

void BoardTile::OnLateUpdate() {
    Component::OnLateUpdate();
    UpdateDebugLabel();
}

void BoardTile::SetCoordinate(Engine::Vector2Int c) {
    _coordinate = c;
    UpdateColor();
}

void BoardTile::SetSize(float size) {
    _size = size;
    UpdateTransformScale();
}

void BoardTile::SetScale(float scale) {
    _scale = scale;
    UpdateTransformScale();
}

void BoardTile::UpdateTransformScale() {
    const float s = _size * _scale;
    transform().SetLocalScale({s, s, s});
}

void BoardTile::UpdateColor() {
    if (!_spRenderer) return;
    // C-style remainders are negative for negative x; only board cells (x, y >= 0) matter.
    const bool odd = (_coordinate.x + (_coordinate.y % 2)) % 2 == 1;
    _spRenderer->SetColor(odd ? _oddColor.Value() : _evenColor.Value());
}

Engine::Color BoardTile::GetColor() const {
    return _spRenderer ? _spRenderer->GetColor() : Engine::Color();
}

void BoardTile::SetColor(Engine::Color color) {
    if (_spRenderer) _spRenderer->SetColor(color);
}

bool BoardTile::HideRenderer() const { return !_spRenderer || !_spRenderer->Enabled(); }

void BoardTile::SetHideRenderer(bool hide) {
    if (_spRenderer) _spRenderer->SetEnabled(!hide);
}

std::string BoardTile::DebugLabel() const {
    return fmt::format("{},{}", _coordinate.x, _coordinate.y);
}

void BoardTile::UpdateDebugLabel() {}
