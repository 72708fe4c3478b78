// A component that sets itself up once, on demand or at creation. The board and the camera sizer
// implement it, so whoever needs them ready can ask without knowing which one it holds.
#pragma once

namespace Engine {

class IInitializable {
  public:
    virtual ~IInitializable() = default;
    virtual bool Initialized() const = 0;
    // Sets up once; later calls do nothing.
    virtual void Init() = 0;
};

}  // namespace Engine

// The game's code uses both spellings for this one interface.
using IInitializable = Engine::IInitializable;
using IInilizable = Engine::IInitializable;
