# The build's resource tree: the authored resources/ merged with what tools/bake generates and
# copies of the fonts (cmake/Fonts.cmake). Executables read it from bin/resources.
file(GLOB_RECURSE SLIDEFALL_AUTHORED CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*)
# The desktop's icons (PNG sizes and SVG), baked beside the resource tree for installing.
set(SLIDEFALL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(SLIDEFALL_RESOURCE_STAMP ${CMAKE_BINARY_DIR}/resources.stamp)
set(bake_cmd)
if(TARGET slidefall-bake)
  set(bake_cmd COMMAND slidefall-bake ${SLIDEFALL_RESOURCE_DIR} --icons ${SLIDEFALL_ICON_DIR})
endif()
add_custom_command(
  OUTPUT ${SLIDEFALL_RESOURCE_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SLIDEFALL_RESOURCE_DIR}/Fonts
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources ${SLIDEFALL_RESOURCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${SLIDEFALL_FONT_SOURCE} ${SLIDEFALL_RESOURCE_DIR}/Fonts/DejaVuSans.ttf
  COMMAND ${CMAKE_COMMAND} -E copy ${SLIDEFALL_FONT_BOLD_SOURCE} ${SLIDEFALL_RESOURCE_DIR}/Fonts/DejaVuSans-Bold.ttf
  ${bake_cmd}
  COMMAND ${CMAKE_COMMAND} -E touch ${SLIDEFALL_RESOURCE_STAMP}
  DEPENDS ${SLIDEFALL_AUTHORED} $<$<TARGET_EXISTS:slidefall-bake>:slidefall-bake>
  COMMENT "Assembling the resource tree"
  VERBATIM)
add_custom_target(slidefall_resources ALL DEPENDS ${SLIDEFALL_RESOURCE_STAMP})
