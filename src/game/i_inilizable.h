// Something that sets itself up once, on demand or at creation.
#pragma once

class IInilizable {
  public:
    virtual ~IInilizable() = default;
    // Whether Init has done its work.
    virtual bool Initialized() const = 0;
    // Sets up once; later calls do nothing.
    virtual void Init() = 0;
};
