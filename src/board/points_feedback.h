// A small floating label showing a signed number of points; it removes itself after its lifetime.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/text.h"

class PointsFeedback : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& f) override;
    int Value() const { return _value; }
    // Shows v as "+v" when positive, "-|v|" otherwise.
    void SetValue(int v);

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Text> _text;
    float _lifeTime = 3;
    int _value = 0;
};
