/*
 * Builds the two animations under the names that ShowHidable asks its animator to play.
 */
#include "ui_essentials/show_hidable_animator.h"

#include "ui_essentials/curve_normalized_animation.h"

namespace Vantrel::Essentials::UI {

void ShowHidableAnimator::Fields(Engine::FieldVisitor& f) {
    f("_showInfo", _showInfo);
    f("_hideInfo", _hideInfo);
}

// The pointers are borrowed; they die with this animator or when creation rebuilds the list.
std::vector<IAtomicAnimation*> ShowHidableAnimator::Animations() const {
    std::vector<IAtomicAnimation*> out;
    for (const auto& a : _animations) out.push_back(a.get());
    return out;
}

void ShowHidableAnimator::OnCreate() {
    AtomicAnimator::OnCreate();
    _animations.clear();
    // The record's speed is passed as the duration and the divisor is 1, so 0.5 gives a run of 0.5
    // / 1 = 0.5 seconds.
    _animations.push_back(std::make_unique<NormalizedAtomicAnimation>(
        "Show", std::make_shared<CurveNormalizedAnimation>(_showInfo.curve), [](float) {}, this,
        _showInfo.speed, 1.0f));
    _animations.push_back(std::make_unique<NormalizedAtomicAnimation>(
        "Hide", std::make_shared<CurveNormalizedAnimation>(_hideInfo.curve), [](float) {}, this,
        _hideInfo.speed, 1.0f));
}

}  // namespace Vantrel::Essentials::UI
