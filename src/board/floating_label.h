// Moves a world-space label up from where it was made and fades it out, so feedback such as
// "+16" or "Chain x2" rises from the board and leaves. With reduced motion it only fades. An
// optional shadow copy under it, and an optional dark rim around it, keep the text readable over
// shapes of any colour; a label may pop (grow past its size and settle) as it appears.
#pragma once

#include <string>
#include <vector>

#include "engine/render/text_mesh.h"
#include "engine/scene/component.h"
#include "presets/preset_value.h"

class FloatingLabel : public Engine::Component {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The text that rises (its words are set by whoever made the label).
    Engine::TextMesh* Label() const { return _text.Get(); }
    // Sets the words of the text and of its copies at once, so the first frame shows them alike.
    void SetText(const std::string& text);
    // Seconds since the label appeared.
    float Age() const { return age_; }
    // The copies that follow the text's words and fade: the shadow and the rim's.
    std::vector<Engine::TextMesh*> Copies() const;
    // Seconds the pop takes, from its smallest size through its largest back to its own.
    static constexpr float PopTime = 0.28f;

  protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    void MakeRim();
    float PopScale() const;

    Engine::Ref<Engine::TextMesh> _text;
    Engine::Ref<Engine::TextMesh> _shadow;  // follows the text's words and fade
    // Removes the object once faded; off where another component owns the object's lifetime.
    bool _destroyWhenDone = false;
    // World units of the rim around the letters (0: none), drawn in _rimColor under the text.
    float _rim = 0;
    Engine::Color _rimColor{0.04f, 0.05f, 0.12f, 1};
    // How far past its size the label grows as it appears (0.25: a quarter); 0: no pop.
    float _pop = 0;
    // World units risen over the whole time, and the seconds it takes (not cached: live editing).
    Vantrel::Presets::PresetValue<float> _rise{"FEEDBACK_RISE", 0.9f, false};
    Vantrel::Presets::PresetValue<float> _time{"FEEDBACK_TIME", 0.9f, false};

    struct Copy {
        Engine::Ref<Engine::TextMesh> mesh;
        float alpha = 1;
    };
    std::vector<Copy> copies_;
    bool copiesMade_ = false;
    Engine::Vector3 start_;
    float startAlpha_ = 1;
    float age_ = 0;
};
