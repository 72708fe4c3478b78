# Precompiled standard and third-party headers. Every translation unit of the tree parses some
# 90,000 lines of the standard library, nlohmann/json and fmt (and the tests GoogleTest) before a
# line of its own; two shared precompiled headers parse them once per build. Project headers stay
# out, so editing one rebuilds only its includers. Off: every file is compiled on its own, which is
# also how a build that forgets an include is caught.
option(SLIDEFALL_PRECOMPILED_HEADERS "Share precompiled standard and third-party headers" ON)

set(SLIDEFALL_PCH_HEADERS
  <algorithm> <any> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring>
  <filesystem> <fstream> <functional> <limits> <map> <memory> <optional> <set> <sstream>
  <stdexcept> <string> <string_view> <type_traits> <typeindex> <unordered_map> <unordered_set>
  <utility> <variant> <vector> <fmt/format.h> <nlohmann/json.hpp>)

# Gives every library, program and test program of the tree (but the optimised asset baker) the
# shared headers. Called once, after every target exists.
function(slidefall_precompile_all)
  # The fuzz build instruments its libraries with sanitizer and coverage flags that a shared
  # header compiled without them would not match (clang refuses such a header).
  if(NOT SLIDEFALL_PRECOMPILED_HEADERS OR SLIDEFALL_BUILD_FUZZ)
    return()
  endif()
  set(stub ${PROJECT_SOURCE_DIR}/cmake/pch/stub.cpp)
  add_library(slidefall_pch OBJECT ${stub})
  target_link_libraries(slidefall_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt)
  target_compile_definitions(slidefall_pch PRIVATE JSON_DIAGNOSTICS=1)
  target_compile_options(slidefall_pch PRIVATE ${SLIDEFALL_WARNINGS})
  target_precompile_headers(slidefall_pch PRIVATE ${SLIDEFALL_PCH_HEADERS})
  if(TARGET GTest::gtest)
    add_library(slidefall_test_pch OBJECT ${stub})
    target_link_libraries(slidefall_test_pch PRIVATE nlohmann_json::nlohmann_json fmt::fmt
      GTest::gtest GTest::gmock)
    target_compile_definitions(slidefall_test_pch PRIVATE JSON_DIAGNOSTICS=1)
    # Built as the test programs that load it are (their own code is not optimised in debug builds).
    target_compile_options(slidefall_test_pch PRIVATE ${SLIDEFALL_WARNINGS} ${SLIDEFALL_TEST_CODE_OPT})
    # GoogleMock stays out: writing it into the header cost more (some 2 s before any test file
    # could start) than the few files that use it take to read it.
    target_precompile_headers(slidefall_test_pch PRIVATE ${SLIDEFALL_PCH_HEADERS}
      <gtest/gtest.h>)
  endif()
  slidefall_tree_targets(targets)
  foreach(t ${targets})
    if(t MATCHES "^test_" AND TARGET slidefall_test_pch)
      target_precompile_headers(${t} REUSE_FROM slidefall_test_pch)
      target_compile_options(${t} PRIVATE -Winvalid-pch)
    else()
      target_precompile_headers(${t} REUSE_FROM slidefall_pch)
      target_compile_options(${t} PRIVATE -Winvalid-pch)
    endif()
  endforeach()
endfunction()
