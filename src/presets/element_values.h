// What a preset component drives: one property of a scene element (a colour, a sprite, a text, a
// font), read and written through an adapter that knows the element's kind. IColorable,
// ISpritable, ITextable and IFontable are that one contract over their value types; each names the
// element's usual accessors (Access), which an adapter may replace for an element that spells them
// otherwise (a camera's background colour).
#pragma once

#include <string>

#include "engine/math/color.h"

namespace Engine {
class Font;
class Sprite;
}  // namespace Engine

namespace Vantrel::Presets {

template <class T>
class IElementValue {
  public:
    using Value = T;
    virtual ~IElementValue() = default;
    // The element's current value; the zero value once the element is gone.
    virtual T Get() const = 0;
    // Sets the element's value; ignored once the element is gone.
    virtual void Set(const T& value) = 0;
};

class IColorable : public IElementValue<Engine::Color> {
  public:
    struct Access {
        static Engine::Color Get(const auto& e) { return e.GetColor(); }
        static void Set(auto& e, Engine::Color v) { e.SetColor(v); }
    };
    Engine::Color GetColor() const { return Get(); }
    void SetColor(Engine::Color value) { Set(value); }
};

class ISpritable : public IElementValue<Engine::Sprite*> {
  public:
    struct Access {
        static Engine::Sprite* Get(const auto& e) { return e.GetSprite(); }
        static void Set(auto& e, Engine::Sprite* v) { e.SetSprite(v); }
    };
    Engine::Sprite* GetSprite() const { return Get(); }
    void SetSprite(Engine::Sprite* value) { Set(value); }
};

class ITextable : public IElementValue<std::string> {
  public:
    struct Access {
        static std::string Get(const auto& e) { return e.GetText(); }
        static void Set(auto& e, const std::string& v) { e.SetText(v); }
    };
    std::string GetText() const { return Get(); }
    void SetText(const std::string& value) { Set(value); }
};

class IFontable : public IElementValue<Engine::Font*> {
  public:
    struct Access {
        static Engine::Font* Get(const auto& e) { return e.GetFont(); }
        static void Set(auto& e, Engine::Font* v) { e.SetFont(v); }
    };
    Engine::Font* GetFont() const { return Get(); }
    void SetFont(Engine::Font* value) { Set(value); }
};

}  // namespace Vantrel::Presets
