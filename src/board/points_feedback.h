// A small floating label showing a signed number of points; it removes itself after its lifetime.
#pragma once

#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"

class PointsFeedback : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The value shown now.
    int Value() const { return _value; }
    // The world-space text that shows the value.
    Engine::TextMesh* Label() const { return _text.Get(); }
    // Shows v as "+v" when positive, "-|v|" otherwise.
    void SetValue(int v);

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<Engine::TextMesh> _text;  // world-space: the label floats over the board
    float _lifeTime = 3;
    int _value = 0;
};
