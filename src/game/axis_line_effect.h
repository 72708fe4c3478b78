// A dashed line across the scene along a Line: the dashes light up one after another in a cyan
// flash and settle to the effect's colour, and fade out together when hidden. Show, Hide and
// SetLine take no arguments so that editor data can wire them to events.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "game/line.h"

class AxisLineEffect : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;

    // The colour the dashes settle to; writing recolours every existing dash at once.
    Engine::Color GetColor() const { return _color; }
    void SetColor(Engine::Color color);
    // The line the effect lies on; writing places and turns the effect onto it.
    const ::Line& GetLine() const { return _line; }
    void SetLine(const ::Line& line);
    // The horizontal line y = -2.
    void SetLine();

    // Makes the dashes on first use, switches the object on and plays the cascade.
    void Show();
    // Fades the dashes out, then switches the object off and calls `completed` when given.
    void Hide(std::function<void()> completed = nullptr);

    // The dashes, in order along the line.
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& Tiles() const { return _tiles; }
    // Editor-data setters for effects built in code.
    void SetTileTemplate(Engine::SpriteRenderer* tile) { _tileTemplate = tile; }
    void SetLineLength(float length) { _lineLength = length; }

  private:
    void CreateTiles();
    Engine::Routine ShowRoutine();
    Engine::Routine HideRoutine();
    static Engine::Routine ColorLerb(Engine::Ref<Engine::SpriteRenderer> renderer,
                                     Engine::Color target, float speed);

    Engine::Ref<Engine::SpriteRenderer> _tileTemplate;
    Engine::Vector2 _lineAndSpacing{0.3f, 0.3f};
    float _lineLength = 15;
    float _thickness = 0.2f;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> _tiles;
    ::Line _line;
    Engine::Color _color{0, 1, 0, 1};
};
