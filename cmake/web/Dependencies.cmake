# The browser build's libraries: the static ones scripts/web-libraries built from Debian's source
# packages (found through the toolchain's SLIDEFALL_WEB_PREFIX). Their static installs name their
# targets "-static"; the engine links the plain names.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
foreach(lib SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
find_package(PNG REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
# No threads in the browser build: the engine's few waits have single-threaded forms there.
add_library(Threads::Threads INTERFACE IMPORTED)
set(SLIDEFALL_BUILD_TESTS OFF)
set(SLIDEFALL_BUILD_BENCH OFF)
