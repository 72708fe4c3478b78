// Knows whether anything that decides the picture may have changed since a frame was drawn: every
// setter of a drawn value (transforms, renderers, UI elements, cameras), every change of the
// world's structure and every Routine step bumps one counter, so a still screen is recognised
// without building its draw list.
#pragma once

#include <cstdint>

namespace Engine {

class DrawChanges {
  public:
    // Something drawn may look different from now on.
    static void Mark() { ++stamp_; }
    // Assigns and marks only when the value differs: per-frame code that writes the same value
    // (a finished animation, a button's unchanged look) keeps the screen still.
    template <class T, class U>
    static void Assign(T& field, U&& value) {
        if (field == value) return;
        field = static_cast<U&&>(value);
        Mark();
    }
    // A number that changes with every Mark.
    static std::uint64_t Stamp() { return stamp_; }

  private:
    static inline std::uint64_t stamp_ = 1;
};

}  // namespace Engine
