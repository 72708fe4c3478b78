// The marker every record of the object-essentials library carries.
#pragma once

namespace Vantrel::ObjectEssentials {

// Marks values, events, commands and queries as library records.
class IObjectItem {
  public:
    virtual ~IObjectItem() = default;
};

}  // namespace Vantrel::ObjectEssentials
