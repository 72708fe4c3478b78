/*
 * One square cell of the board: its coordinate picks one of two checkerboard colours, and its size
 * times its scale gives the transform's scale. The setters store a value and apply the result at
 * once. After each frame's updates the tile also maintains an optional text label with its
 * coordinate, which is created when first needed and hidden when switched off.
 */
#include "board/board_tile.h"

#include <fmt/format.h>

#include <cmath>

#include "board/board.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/scene/world.h"

void BoardTile::Fields(Engine::FieldVisitor& f) {
    f("_spRenderer", _spRenderer);
    f("_oddColor", _oddColor);
    f("_evenColor", _evenColor);
    f("_size", _size);
    f("_scale", _scale);
    f("_coordinate", _coordinate);
}

void BoardTile::SetBoard(Board* board) {
    _board = board;
}

void BoardTile::OnCreate() {
    Component::OnCreate();
}

void BoardTile::OnLateUpdate() {
    Component::OnLateUpdate();
    UpdateDebugLabel();
}

// Recolours the tile, so a colour given earlier through SetColor is replaced.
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

// Size and scale are kept apart so that either can change without losing the other: size 2 at
// scale 0.5 gives a local scale of 1.
void BoardTile::UpdateTransformScale() {
    const float s = _size * _scale;
    transform().SetLocalScale({s, s, s});
}

// Neighbours above and beside always differ: (1, 0) gives 1 and is odd, (1, 1) gives 2 % 2 = 0 and
// is even.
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

// A tile without a renderer counts as hidden.
bool BoardTile::HideRenderer() const {
    return !_spRenderer || !_spRenderer->Enabled();
}

void BoardTile::SetHideRenderer(bool hide) {
    if (_spRenderer) _spRenderer->SetEnabled(!hide);
}

std::string BoardTile::DebugLabel() const {
    return fmt::format("{},{}", _coordinate.x, _coordinate.y);
}

void BoardTile::UpdateDebugLabel() {
    if (!DebugCoordinate) {
        if (debugLabel_ && debugLabel_->Enabled()) debugLabel_->SetEnabled(false);
        return;
    }
    const Engine::Camera* camera = Engine::Camera::main();
    // These tests also protect the divisions below; when one fails, the label stays as it was.
    if (!camera || camera->OrthographicSize() <= 0 || camera->PixelHeight() <= 0) return;
    if (!debugLabel_) {
        Engine::SceneObject* o = Engine::World::Current().CreateObject("Coordinate", &transform());
        auto* label = o->AddComponent<Engine::TextMesh>();
        label->SetFont(
            dynamic_cast<Engine::Font*>(Engine::Resources::LoadKind("font", "Fonts/DejaVuSans")));
        label->SetColor({1, 0, 0, 1});
        label->SetAlignment(Engine::TextAnchor::UpperLeft);
        label->SetSortingOrder(100);  // over shapes and bursts: it is an overlay
        debugLabel_ = label;
    }
    if (!debugLabel_->Enabled()) debugLabel_->SetEnabled(true);
    // Laid out in screen pixels, whatever the camera and the tile size: 25 px text whose box
    // starts 20 px left of and 10 px above the tile centre.
    const float pixelsPerUnit =
        static_cast<float>(camera->PixelHeight()) / (2 * camera->OrthographicSize());
    const Engine::Vector3 centre = transform().Position();
    debugLabel_->transform().SetPosition(
        {centre.x - 20 / pixelsPerUnit, centre.y + 10 / pixelsPerUnit, centre.z});
    // The label is a child of the tile and inherits its scale, so the character size is divided by
    // it to stay at 25 pixels. With 96 pixels per unit and a scale of 0.5 the size is 25 / 48,
    // about 0.52. A scale of 0 gives size 0 instead of a division by zero.
    const float scale = std::abs(debugLabel_->transform().LossyScale().y);
    debugLabel_->SetCharacterSize(scale > 0 ? 25 / (pixelsPerUnit * scale) : 0);
    debugLabel_->SetText(DebugLabel());
}
