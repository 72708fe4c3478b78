// Fades and locks a whole UI subtree: its alpha multiplies into everything below it, and it can
// make the subtree ignore touches (a screen fading out should not take clicks).
#pragma once

#include "engine/scene/component.h"

namespace Engine {

class CanvasGroup final : public Component {
  public:
    void Fields(FieldVisitor& f) override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float a);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }

  private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace Engine
