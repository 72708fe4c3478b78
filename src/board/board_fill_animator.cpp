/*
 * Shows a lost game by laying a transparent grey copy over each shape and fading the two in
 * opposite directions. Run records the copies it makes so that Clear can destroy them and restore
 * the shapes' opacity.
 */
#include "board/board_fill_animator.h"

#include "board/board_shape_controller.h"
#include "board/shape.h"
#include "board/shape_infos.h"
#include "engine/core/motion.h"
#include "engine/scene/world.h"
#include "routines/simple_routine.h"

void BoardFillAnimator::Fields(Engine::FieldVisitor& f) {
    f("_fillAnimSpeed", _fillAnimSpeed);
}

BoardShapeController* BoardFillAnimator::ShapeController() {
    if (!_shapeController) _shapeController = GetComponent<BoardShapeController>();
    return _shapeController.Get();
}

Engine::Routine BoardFillAnimator::Run() {
    std::vector<Engine::Routine> fades;
    const ShapeInfos* catalogue = ShapeInfos::Default();
    // Without a default catalogue the copies use colour index 0.
    const int grey = catalogue ? catalogue->DisableColor() : 0;
    for (Shape* shape : ShapeController()->Shapes()) {
        Engine::SpriteRenderer* renderer = shape->Renderer();
        if (!renderer) continue;
        auto* copy = Engine::Instantiate(renderer, renderer->transform().Position(),
                                         Engine::Quaternion::Identity());
        if (!copy) continue;
        // The copy takes the shape's overall scale as its own, so it covers the shape at the same
        // size.
        copy->transform().SetLocalScale(renderer->transform().LossyScale());
        copy->SetSprite(Shape::GetSprite(grey, shape->Size()));
        Engine::Color c = copy->GetColor();
        c.a = 0;
        copy->SetColor(c);
        // The fade holds references that are tested at each step, so a copy or shape destroyed
        // midway is simply skipped.
        Engine::Ref<Engine::SpriteRenderer> copyRef(copy);
        Engine::Ref<Shape> shapeRef(shape);
        // Recorded before the fade starts, so Clear can also remove copies of an unfinished Run.
        _disableRenderers.push_back(copyRef);
        fades.push_back(SimpleRoutine::MoveTowardsRoutine(
            0.0f, 1.0f,
            [copyRef, shapeRef](float n) {
                if (copyRef) {
                    Engine::Color cc = copyRef->GetColor();
                    cc.a = n;
                    copyRef->SetColor(cc);
                }
                // The two opacities add up to 1: at n = 0.3 the copy is at 0.3 and the shape at
                // 0.7.
                if (shapeRef) shapeRef->SetOpacity(1 - n);
            },
            nullptr, Engine::Motion::Speed(_fillAnimSpeed.Value())));
    }
    co_await Engine::WaitSeconds(Engine::Motion::Duration(0.2f));
    co_await SimpleRoutine::MergeParallel(std::move(fades), this);
}

void BoardFillAnimator::Clear() {
    // The fades first: one still running would dim the shapes again after this.
    StopAllRoutines();
    for (auto& r : _disableRenderers)
        if (r) Engine::Destroy(&r->Owner());
    _disableRenderers.clear();
    if (BoardShapeController* controller = ShapeController())
        for (Shape* shape : controller->Shapes()) shape->SetOpacity(1);
}
