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
# The relative relocations of a position-independent program (its vtables, tables of names and
# function pointers: about 11,000 in the game) are packed into a bitmap where the linker and the
# C library know the form (binutils 2.38, glibc 2.36): the game's file is 225 KB smaller, and
# the loader reads 36 KB of relocations at start instead of 263 KB.
if(NOT APPLE AND NOT MSVC AND NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs SLIDEFALL_HAVE_PACKED_RELOCS)
  if(SLIDEFALL_HAVE_PACKED_RELOCS)
    add_link_options("$<$<CONFIG:Release>:LINKER:-z,pack-relative-relocs>")
  endif()
endif()
