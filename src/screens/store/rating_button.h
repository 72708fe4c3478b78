// RatingButton: a clickable element that opens the game's store page; its class-wide OpenUrl and
// Rated are what the rating prompt and the favourite button use too.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Vantrel::Store {

class RatingButton : public Engine::Component {
  public:
    // Whether the store page has been opened from the game ("Rated" stored as 1).
    static bool Rated();
    static void SetRated(bool rated);
    // The store page address for this platform; "" when the settings lack what it needs.
    static std::string StoreUrl();
    // Opens the store page through the engine and then remembers the rating. When there is no
    // address or the platform refuses it, nothing is remembered: the player has not been there.
    static bool OpenUrl();

    // The click handler (wired to the element's button).
    void OnClick() { OpenUrl(); }

    static constexpr const char* RatedKey = "Rated";
};

}  // namespace Vantrel::Store
