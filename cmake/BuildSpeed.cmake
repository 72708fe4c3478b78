# How the debug and sanitizer builds are kept quick; release builds are left as they are, but for
# ccache.
#
# ccache: a file compiled before with the same flags (after a clean, in a fresh clone at the same
# place, on a branch switched back) is taken from the cache. g++'s precompiled headers are cached
# only when ccache may overlook the defines and the time macros of the precompiled header, so the
# launcher sets that. A launcher set by the developer (other than plain ccache) is kept.
option(SLIDEFALL_CCACHE "Compile through ccache when it is installed" ON)
if(SLIDEFALL_CCACHE AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "^(.*/)?ccache$"))
  find_program(SLIDEFALL_CCACHE_PROGRAM ccache)
  if(SLIDEFALL_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${SLIDEFALL_CCACHE_PROGRAM})
  else()
    message(STATUS "ccache is not installed: every build compiles every file (scripts/setup installs it)")
  endif()
endif()

# The linker: lld links a debug test program in a fraction of GNU ld's time (its symbol tables and
# line tables are read in parallel). Release builds keep the default linker, which loads g++'s
# link-time optimisation plugin. Where lld is not installed the default linker is used.
option(SLIDEFALL_FAST_LINKER "Link debug builds with lld when it is installed" ON)
if(SLIDEFALL_FAST_LINKER AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld SLIDEFALL_HAVE_LLD)
  if(SLIDEFALL_HAVE_LLD)
    add_link_options("$<$<CONFIG:Debug>:-fuse-ld=lld>")
  else()
    message(STATUS "lld is not installed: debug builds link with the default linker (slower)")
  endif()
endif()

# g++ collects its garbage from 128 MB of heap on, each time the heap has grown by a third. A unit
# of this tree allocates about half a gigabyte, and the collections take 6 to 9 % of its time:
# collecting only past a gigabyte spares them for about 100 MB more at the peak of each compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options("$<$<CONFIG:Debug>:--param=ggc-min-expand=400;--param=ggc-min-heapsize=1048576>")
endif()

# The test programs' own files (the cases, their fixtures and GoogleTest's macros) are compiled
# without optimisation in debug builds: they are most of the code to compile and little of the
# time to run, which goes to the libraries under test; those keep the preset's -O1.
set(SLIDEFALL_TEST_CODE_OPT "$<$<CONFIG:Debug>:-O0>")
