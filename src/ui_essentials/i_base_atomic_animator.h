// The one thing a show/hide element asks of its animator: play a named animation as a Routine.
#pragma once

#include <string>

#include "engine/routine/routine.h"

namespace Vantrel::Essentials::UI {

class IBaseAtomicAnimator {
  public:
    virtual ~IBaseAtomicAnimator() = default;
    // A Routine that plays `animationName` and ends when it has finished.
    virtual Engine::Routine PlayEnumerator(std::string animationName) = 0;
};

}  // namespace Vantrel::Essentials::UI
