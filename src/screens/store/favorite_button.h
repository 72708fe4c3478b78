// FavoriteButton: a second clickable element that opens the same store page.
#pragma once

#include "engine/scene/component.h"
#include "screens/store/rating_button.h"

namespace Vantrel::Store {

class FavoriteButton : public Engine::Component {
  public:
    // The click handler (wired to the element's button).
    void OnClick() { RatingButton::OpenUrl(); }
};

}  // namespace Vantrel::Store
