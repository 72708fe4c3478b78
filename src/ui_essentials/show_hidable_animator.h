// ShowHidableAnimator: the library animator for show/hide elements, with a "Show" and a "Hide"
// animation built from two editor records. Its frame callbacks move nothing: a show or hide with
// it only takes the configured time.
#pragma once

#include <memory>
#include <vector>

#include "ui_essentials/animation_info.h"
#include "ui_essentials/atomic_animator.h"
#include "ui_essentials/normalized_atomic_animation.h"

namespace Vantrel::Essentials::UI {

class ShowHidableAnimator : public AtomicAnimator {
  public:
    void Fields(Engine::FieldVisitor& f) override;
    // The "Show" and "Hide" animations (empty before creation).
    std::vector<IAtomicAnimation*> Animations() const override;

    AnimationInfo _showInfo;
    AnimationInfo _hideInfo;

  protected:
    // Builds the two animations.
    void OnCreate() override;

  private:
    std::vector<std::unique_ptr<IAtomicAnimation>> _animations;
};

}  // namespace Vantrel::Essentials::UI
