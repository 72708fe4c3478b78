/*
 * Fills the engine's type catalogue with the routine components, each under its class name.
 */
#include "routines/register_routine_types.h"

#include "engine/core/type_catalog.h"
#include "routines/delay_destroyer.h"
#include "routines/late_call.h"
#include "routines/reusable_task.h"
#include "routines/simple_routine.h"

void RegisterRoutineTypes() {
    auto& c = Engine::TypeCatalog::Instance();
    c.Register<SimpleRoutine, Engine::Component>("SimpleRoutine");
    c.Register<LateCall, Engine::Component>("LateCall");
    c.Register<DelayDestroyer, Engine::Component>("DelayDestroyer");
    // This one derives from two classes, and both are listed.
    c.Register<ReusableTask, IReusableTask, Engine::Component>("ReusableTask");
}
