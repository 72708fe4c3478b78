#pragma once

#include <cstddef>

namespace Engine {

// Code and read-only data of the program and its libraries are mapped from their files; a page
// touched once (to start up, load a scene, decode the assets) stays in the process's resident
// set for good. Letting the clean file pages go hands back those not needed again: the ones that
// are fault back in from the page cache on their next use (no disk read; a fault also maps the
// neighbouring pages). Private pages (written data, relocated tables, the heap) are never
// touched. Returns the bytes that were resident and let go; 0 where the system has no such call.
std::size_t ReleaseMappedFilePages();

}  // namespace Engine
