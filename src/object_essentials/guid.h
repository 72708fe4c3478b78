// Fresh random identifiers for records that need a key of their own in the preferences store.
#pragma once

#include <string>

namespace Vantrel::ObjectEssentials {

// A new random (version 4) GUID: 32 lowercase hex digits in groups 8-4-4-4-12 joined by '-'.
std::string NewGuid();

}  // namespace Vantrel::ObjectEssentials
