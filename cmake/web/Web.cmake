# The browser build's game and its site (build/web/site with scripts/web): the page, the game's
# .js/.wasm/.data, the web app manifest, the service worker and the icons. The resource tree is
# baked by a desktop build (the baker does not run in a browser) and handed in ready.
set(SLIDEFALL_WEB_RESOURCES "" CACHE PATH "The baked resource tree the site preloads")
set(SLIDEFALL_WEB_ICONS "" CACHE PATH "The baker's icons (PNG sizes) for the manifest")
set(SLIDEFALL_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the site is assembled")
if(NOT IS_DIRECTORY "${SLIDEFALL_WEB_RESOURCES}")
  message(FATAL_ERROR "SLIDEFALL_WEB_RESOURCES must name a baked resource tree (scripts/web does)")
endif()
add_custom_target(slidefall_resources)

set(web_src ${PROJECT_SOURCE_DIR}/src/engine/platform/web)
# emscripten's JS library functions that SDL calls but, built outside emscripten's own ports,
# does not ask for. A response file keeps the '$' of their names away from CMake and the shell.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.rsp
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(SLIDEFALL_WEB_EXPORTS _main _slidefall_page_hidden _slidefall_page_shown _slidefall_back)
# The memory is made by the script (IMPORTED_MEMORY), not by the instantiation, so that the data
# package's files can go into the file system while the code still compiles (browser_data.js).
set(SLIDEFALL_WEB_LINK_OPTIONS
  -mtail-call -fwasm-exceptions
  @${CMAKE_BINARY_DIR}/web-library-funcs.rsp
  -sALLOW_MEMORY_GROWTH=1 -sIMPORTED_MEMORY=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -lidbfs.js "SHELL:--pre-js ${web_src}/browser_data.js" "SHELL:--pre-js ${web_src}/browser_storage.js" "SHELL:--pre-js ${web_src}/browser_audio.js"
  "SHELL:--preload-file ${SLIDEFALL_WEB_RESOURCES}@/resources"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\"]")

# The game's own link options are the desktop's (its linker and LTO flags); the browser's replace them.
function(slidefall_web_game target)
  set(exports ${SLIDEFALL_WEB_EXPORTS} ${ARGN})
  list(JOIN exports "\",\"" exports)
  set_property(TARGET ${target} PROPERTY LINK_OPTIONS ${SLIDEFALL_WEB_LINK_OPTIONS}
    "-sEXPORTED_FUNCTIONS=[\"${exports}\"]")
  # The browser's main loop returns to the page by throwing through main (emscripten's
  # "unwind"), and WebAssembly exceptions run the cleanups of every frame they pass: main's
  # platform and runner would be destroyed under the frames still to come. main's own files
  # carry no exception tables, so the throw passes them by and what they hold stays alive.
  target_compile_options(${target} PRIVATE -fno-exceptions)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_src}/browser_data.js
    ${web_src}/browser_storage.js
    ${web_src}/browser_audio.js
    ${CMAKE_BINARY_DIR}/web-library-funcs.rsp)
endfunction()
slidefall_web_game(slidefall)

function(slidefall_web_site target site)
  add_custom_target(${target}_site ALL
    COMMAND ${CMAKE_COMMAND} -DGAME_DIR=$<TARGET_FILE_DIR:${target}> -DGAME=$<TARGET_FILE_BASE_NAME:${target}>
      -DSITE=${site} -DPAGE=${PROJECT_SOURCE_DIR}/dist/web -DICONS=${SLIDEFALL_WEB_ICONS}
      -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/Site.cmake
    DEPENDS ${target}
    COMMENT "Assembling the site in ${site}"
    VERBATIM)
endfunction()
slidefall_web_site(slidefall ${SLIDEFALL_WEB_SITE})

# The test build: the same game with the test hook that the browser tests read the game's state
# through (src/engine/platform/web/browser_test_hook.cpp), as a site of its own.
set(SLIDEFALL_WEB_TEST_SITE ${CMAKE_BINARY_DIR}/test-site CACHE PATH "Where the test site is assembled")
add_executable(slidefall-webtest ${PROJECT_SOURCE_DIR}/src/app/main.cpp
  ${PROJECT_SOURCE_DIR}/src/app/command_line.cpp ${web_src}/browser_test_hook.cpp)
target_compile_options(slidefall-webtest PRIVATE ${SLIDEFALL_WARNINGS})
target_compile_definitions(slidefall-webtest PRIVATE SLIDEFALL_WEB_TEST_HOOK)
target_link_libraries(slidefall-webtest PRIVATE slidefall_types SDL2::SDL2)
# The .js loads the .wasm and .data by its own name: the same name as the game's, a folder apart.
set_target_properties(slidefall-webtest PROPERTIES OUTPUT_NAME slidefall
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/test)
slidefall_web_game(slidefall-webtest _slidefall_test_report)
slidefall_web_site(slidefall-webtest ${SLIDEFALL_WEB_TEST_SITE})

# The bare SDL2 program the game's first frame and frame pacing are measured against
# (bench/web), built with the same toolchain, libraries and options, in a site of its own.
set(SLIDEFALL_WEB_BARE_SITE ${CMAKE_BINARY_DIR}/bare-site CACHE PATH "Where the bare program's page is assembled")
add_executable(slidefall-bare ${PROJECT_SOURCE_DIR}/bench/web/bare.cpp)
target_link_libraries(slidefall-bare PRIVATE SDL2::SDL2)
set_target_properties(slidefall-bare PROPERTIES OUTPUT_NAME bare
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/bare)
target_compile_options(slidefall-bare PRIVATE -fno-exceptions)
set_property(TARGET slidefall-bare PROPERTY LINK_OPTIONS -mtail-call -fwasm-exceptions
  @${CMAKE_BINARY_DIR}/web-library-funcs.rsp -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)
add_custom_target(slidefall-bare_site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SLIDEFALL_WEB_BARE_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:slidefall-bare>/bare.js
    $<TARGET_FILE_DIR:slidefall-bare>/bare.wasm ${PROJECT_SOURCE_DIR}/bench/web/index.html
    ${SLIDEFALL_WEB_BARE_SITE}
  DEPENDS slidefall-bare
  VERBATIM)
