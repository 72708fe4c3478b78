// The four states a show/hide element passes through.
#pragma once

#include <cstdint>

namespace Vantrel::Essentials::UI {

// Where an element stands between hidden and shown; the object is active in all but Hide.
enum class ShowState : std::int32_t {
    ShowAnimation = 0,  // showing under way (object active, show animation may be running)
    Show = 1,           // shown
    HideAnimation = 2,  // hiding under way (object still active)
    Hide = 3,           // hidden (object inactive)
};

}  // namespace Vantrel::Essentials::UI
