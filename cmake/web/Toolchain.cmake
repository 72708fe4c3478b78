# The browser build: emscripten's own toolchain file, the libraries scripts/web-libraries built
# (SLIDEFALL_WEB_PREFIX), and what emscripten 3.1.6 needs to take the code as it is.
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/web/Toolchain.cmake -DSLIDEFALL_WEB_PREFIX=... (scripts/web)
if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(SLIDEFALL_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN_ROOT})
else()
  set(SLIDEFALL_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${SLIDEFALL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

set(SLIDEFALL_WEB_PREFIX "" CACHE PATH "The libraries built for the browser (scripts/web-libraries)")
# Ahead of emscripten's own sysroot, whose SDL2 package only points at its download-built port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${SLIDEFALL_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${SLIDEFALL_WEB_PREFIX})

# <coroutine> and std::bit_cast, which this libc++ lacks (include/); the Routines hand control
# from one coroutine to the next by returning its handle from await_suspend, which needs
# WebAssembly's tail calls; exceptions as WebAssembly's own (emscripten ignores them by default).
set(SLIDEFALL_WEB_FLAGS
  "-isystem ${CMAKE_CURRENT_LIST_DIR}/include -mtail-call -fwasm-exceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_CXX_FLAGS_INIT "${SLIDEFALL_WEB_FLAGS}")
set(CMAKE_C_FLAGS_INIT "-mtail-call -fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-mtail-call -fwasm-exceptions")
