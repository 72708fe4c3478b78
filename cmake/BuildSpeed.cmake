# How the debug and sanitizer builds are kept quick; release builds are left as they are, but for
# ccache and the combined units.
#
# Combined units (SLIDEFALL_COMBINED_UNITS, on in every preset, SLIDEFALL_COMBINED_UNIT_SIZE files
# to a unit): each target's files are compiled four to a unit that CMake generates, so the project
# headers they share are parsed and their templates instantiated once per unit.
# -DSLIDEFALL_COMBINED_UNITS=OFF compiles one unit per file: the way to find a file that misses an
# include, or two files of one unit that define the same name in their anonymous namespaces (a file
# that must stand alone goes through slidefall_own_units, as the preset registration units do).
# Files with compile definitions of their own are never combined.
option(SLIDEFALL_COMBINED_UNITS "Compile each target's files several to a generated unit" ON)
set(SLIDEFALL_COMBINED_UNIT_SIZE 4 CACHE STRING "How many files one combined unit takes")
# CMake's own mechanism does the combining; these two lines are the only place that names it.
set(CMAKE_UNITY_BUILD ${SLIDEFALL_COMBINED_UNITS})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${SLIDEFALL_COMBINED_UNIT_SIZE})
# Files that are compiled one to a unit even when the rest are combined.
function(slidefall_own_units)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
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
