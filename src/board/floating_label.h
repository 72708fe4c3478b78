// Moves a world-space label up from where it was made and fades it out, so feedback such as
// "+16" or "Chain x2" rises from the board and leaves. With reduced motion it only fades. An
// optional shadow copy under it keeps the text readable over shapes of any colour.
#pragma once

#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class FloatingLabel : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text that rises (its words are set by whoever made the label).
    Engine::TextMesh* Label() const { return _text.Get(); }
    // Seconds since the label appeared.
    float Age() const { return age_; }

  protected:
    void OnStart() override;
    void OnUpdate() override;

  private:
    Engine::Ref<Engine::TextMesh> _text;
    Engine::Ref<Engine::TextMesh> _shadow;  // follows the text's words and fade
    // Removes the object once faded; off where another component owns the object's lifetime.
    bool _destroyWhenDone = false;
    // World units risen over the whole time, and the seconds it takes (not cached: live editing).
    Vantrel::Presets::PresetValue<float> _rise{"FEEDBACK_RISE", 0.9f, false};
    Vantrel::Presets::PresetValue<float> _time{"FEEDBACK_TIME", 0.9f, false};

    Engine::Vector3 start_;
    float startAlpha_ = 1;
    float shadowAlpha_ = 1;
    float age_ = 0;
};
