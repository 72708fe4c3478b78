// World-space text (floating points, debug labels): a string drawn at the object's position,
// `_characterSize` world units per line, rasterised at the size it appears on screen.
#pragma once

#include <string>

#include "engine/core/draw_changes.h"
#include "engine/math/color.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/text_anchor.h"
#include "engine/render/text_cache.h"

namespace Engine {

class TextMesh final : public Renderer {
  public:
    void Fields(FieldVisitor& f) override;

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { DrawChanges::Assign(_text, std::move(text)); }
    Font* GetFont() const { return _font.Get(); }
    void SetFont(Font* font) { DrawChanges::Assign(_font, font); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { DrawChanges::Assign(_color, c); }
    float CharacterSize() const { return _characterSize; }
    void SetCharacterSize(float s) { DrawChanges::Assign(_characterSize, s); }
    TextAnchor Anchor() const { return _anchor; }
    void SetAnchor(TextAnchor a) { DrawChanges::Assign(_anchor, a); }

    void Draw(const WorldDrawContext& ctx) override;

  private:
    std::string _text;
    Ref<Font> _font;
    Color _color;
    float _characterSize = 0.5f;
    TextAnchor _anchor = TextAnchor::MiddleCenter;
    TextStyle _fontStyle = TextStyle::Normal;
};

}  // namespace Engine
