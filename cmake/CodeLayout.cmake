# Where the game's release code lies. Play runs about a quarter of it (1,100 functions), spread
# over the whole of it by the compiler's order; a page of code faulted in maps its neighbours too
# (64 KB around it), so a frame that runs a function here and there keeps nearly all of it
# resident. The link places the functions run in play (cmake/play_code.ld, made by
# bench/measure/play-code.sh) together at the start of the code: the pages that start-up and
# scene loads alone run go when the engine lets mapped pages go after a load, and stay gone.
# Only the game is linked so (its link-time optimised code is cut into a section per function
# for it); a function missing from the list only lies among the others.
set(SLIDEFALL_PLAY_CODE ${CMAKE_CURRENT_LIST_DIR}/play_code.ld)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT APPLE AND NOT MSVC AND NOT EMSCRIPTEN
   AND EXISTS ${SLIDEFALL_PLAY_CODE})
  list(APPEND SLIDEFALL_GAME_LINK_OPTIONS
    "$<$<CONFIG:Release>:-ffunction-sections;LINKER:-T,${SLIDEFALL_PLAY_CODE}>")
  # relinked when the list changes (the game's target is made later, in src/app)
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL set_property TARGET slidefall APPEND
    PROPERTY LINK_DEPENDS ${SLIDEFALL_PLAY_CODE})
endif()
