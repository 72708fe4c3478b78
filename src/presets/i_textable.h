// What a preset component drives: an element property holding a text string.
#pragma once

#include <string>

namespace Vantrel::Presets {

class ITextable {
  public:
    virtual ~ITextable() = default;
    // The element's current value.
    virtual std::string GetText() const = 0;
    // Sets the element's value.
    virtual void SetText(const std::string& value) = 0;
};

}  // namespace Vantrel::Presets
