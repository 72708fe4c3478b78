# Release builds (what the package holds) are hardened as Debian builds its packages: glibc checks
# the bounds of the string and memory calls whose sizes the compiler knows (_FORTIFY_SOURCE), and
# every program binds its library functions when it loads (-z now), which leaves the relocation
# table read-only for the rest of the run. Binding at load also helps the game's frames: a first
# call in play would otherwise look the name up through the symbol tables of every library
# loaded before the one defining it, bringing those pages back after start-up has let them go.
if(NOT APPLE AND NOT MSVC AND NOT EMSCRIPTEN)
  add_compile_options("$<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2>")
  add_link_options("$<$<CONFIG:Release>:LINKER:-z,now>")
endif()
