// Scriptable::NormalizedAnimation: the data-asset form of a normalized animation, so an authored
// asset can stand where a normalized animation is expected. The game has no concrete kind yet.
#pragma once

#include "engine/assets/asset.h"
#include "ui_essentials/i_normalized_animation.h"

namespace Vantrel::Essentials::UI::Scriptable {

class NormalizedAnimation : public Engine::Asset, public INormalizedAnimation {
  public:
    // See INormalizedAnimation::Anim.
    Engine::Routine Anim(FrameCallback onFrame, CompleteCallback onComplete, float time,
                         float startNormalizedTime) override = 0;
};

}  // namespace Vantrel::Essentials::UI::Scriptable
