# One library target per folder under src/. Sources are globbed so that adding a file needs no
# CMake edit; includes are rooted at src/ ("engine/core/object.h").
set(SLIDEFALL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
# g++ 12's flow-based bounds warnings misfire at -O2 and above inside nlohmann/json's diagnostics
# mode and on guarded dead paths, and at -Os it takes an engaged std::optional for uninitialised;
# the debug and sanitizer builds keep them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_BUILD_TYPE MATCHES "Release|RelWithDebInfo")
  list(APPEND SLIDEFALL_WARNINGS -Wno-array-bounds -Wno-restrict -Wno-maybe-uninitialized)
endif()
if(SLIDEFALL_COMBINED_UNITS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # A combined unit includes its .cpp files, so g++ takes them for headers and warns of a coroutine
  # frame holding a lambda or a type of the file's anonymous namespace; in a .cpp that is as it
  # should be.
  list(APPEND SLIDEFALL_WARNINGS -Wno-subobject-linkage)
endif()

function(slidefall_module name)
  cmake_parse_arguments(M "" "DIR;EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${M_DIR}/${M_EXCLUDE}/")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${SLIDEFALL_WARNINGS})
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()

# tests/<label>/*.cpp become one GoogleTest program carrying the CTest label of its module.
function(slidefall_tests label)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${label}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${label} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/gtest_main.cpp)
  target_compile_options(test_${label} PRIVATE ${SLIDEFALL_WARNINGS} ${SLIDEFALL_TEST_CODE_OPT})
  target_link_libraries(test_${label} PRIVATE slidefall_test_support ${T_DEPS} GTest::gtest GTest::gmock)
  add_dependencies(test_${label} slidefall_resources)
  add_test(NAME ${label} COMMAND test_${label} --gtest_brief=1)
  set_tests_properties(${label} PROPERTIES LABELS ${label} TIMEOUT 600
    ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# Every library and program of the tree (src, tools, and the tests and benchmarks when built),
# the asset baker aside: it is built optimised, with flags of its own.
function(slidefall_tree_targets out)
  set(dirs ${PROJECT_SOURCE_DIR}/src)
  foreach(d tools tests bench)
    if(EXISTS ${CMAKE_BINARY_DIR}/${d})
      list(APPEND dirs ${PROJECT_SOURCE_DIR}/${d})
    endif()
  endforeach()
  set(found "")
  while(dirs)
    list(POP_FRONT dirs d)
    get_property(t DIRECTORY ${d} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(s DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    foreach(target ${t})
      get_target_property(type ${target} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" AND NOT target STREQUAL "slidefall-bake")
        list(APPEND found ${target})
      endif()
    endforeach()
    list(APPEND dirs ${s})
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
