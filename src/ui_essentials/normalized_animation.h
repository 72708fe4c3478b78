// NormalizedAnimation: the base of the plain (non-asset) normalized animations.
#pragma once

#include "ui_essentials/i_normalized_animation.h"

namespace Vantrel::Essentials::UI {

class NormalizedAnimation : public INormalizedAnimation {
  public:
    // See INormalizedAnimation::Anim; `startTime` is the normalized start.
    Engine::Routine Anim(FrameCallback onFrame, CompleteCallback onComplete, float time,
                         float startTime) override = 0;
};

}  // namespace Vantrel::Essentials::UI
