// A font holder standing in for the rich-text label: it keeps the font it is given and drives
// nothing; no factory makes one.
#pragma once

#include "engine/core/object.h"
#include "presets/i_fontable.h"

namespace Vantrel::Presets {

class RichTextFontable final : public IFontable {
  public:
    Engine::Font* GetFont() const override { return _font.Get(); }
    void SetFont(Engine::Font* value) override { _font = value; }

  private:
    Engine::Ref<Engine::Font> _font;
};

}  // namespace Vantrel::Presets
