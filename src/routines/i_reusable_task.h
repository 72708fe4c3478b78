// A task that can be run, cleared and run again (the board's fill animation is one).
#pragma once

#include "engine/routine/routine.h"

class IReusableTask {
  public:
    virtual ~IReusableTask() = default;
    // Undoes what the last Run left behind, so the task can run again.
    virtual void Clear() = 0;
    // A fresh Routine for one run of the task.
    virtual Engine::Routine Run() = 0;
};
