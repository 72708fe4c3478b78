// One chequered background tile of the board, standing on one cell; the board owns it.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class Board;

class BoardTile : public Engine::Component {
  public:
    // When true every tile shows its coordinate as a label (a layout aid).
    static inline bool DebugCoordinate = false;

    void Fields(Engine::FieldVisitor& f) override;

    Board* GetBoard() const { return _board.Get(); }
    void SetBoard(Board* board);
    Engine::Vector2Int Coordinate() const { return _coordinate; }
    // Moves the tile to another cell and recolours it for the chequer.
    void SetCoordinate(Engine::Vector2Int c);
    float Size() const { return _size; }
    void SetSize(float size);
    float Scale() const { return _scale; }
    void SetScale(float scale);
    Engine::Color GetColor() const;
    void SetColor(Engine::Color color);
    bool HideRenderer() const;
    void SetHideRenderer(bool hide);
    // The coordinate label text, "x,y".
    std::string DebugLabel() const;
    // The coordinate label drawn while DebugCoordinate is on (made on first use), or nullptr.
    Engine::TextMesh* DebugLabelRenderer() const { return debugLabel_.Get(); }

  protected:
    void OnCreate() override;
    void OnLateUpdate() override;

  private:
    void UpdateTransformScale();
    void UpdateColor();
    void UpdateDebugLabel();

    Engine::Ref<Engine::SpriteRenderer> _spRenderer;
    Vantrel::Presets::PresetValue<Engine::Color> _oddColor{"BOARD_ODD_BOX", {0, 0, 0, 0}, true};
    Vantrel::Presets::PresetValue<Engine::Color> _evenColor{"BOARD_EVEN_BOX", {0, 0, 0, 0}, true};
    Engine::Ref<Board> _board;
    float _size = 1;
    float _scale = 1;
    Engine::Vector2Int _coordinate;
    Engine::Ref<Engine::TextMesh> debugLabel_;
};
