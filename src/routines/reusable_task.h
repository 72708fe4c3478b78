// ReusableTask: the component form of IReusableTask, for tasks that are set up in a scene.
#pragma once

#include "engine/scene/component.h"
#include "routines/i_reusable_task.h"

class ReusableTask : public Engine::Component, public IReusableTask {};
