# The fonts the game draws with, DejaVu Sans and its bold face: Debian's fonts-dejavu-core, else
# where fontconfig finds them. The build tree gets copies. When a system package holds them, an
# install links to its files instead (the package depends on it), and those links are the only
# ones out of the data folder that the game follows.
set(font_dirs /usr/share/fonts/truetype/dejavu)
find_program(SLIDEFALL_FC_MATCH fc-match)
if(SLIDEFALL_FC_MATCH)
  execute_process(COMMAND ${SLIDEFALL_FC_MATCH} -f "%{file}" "DejaVu Sans:style=Book"
    OUTPUT_VARIABLE fc_font ERROR_QUIET)
  get_filename_component(fc_dir "${fc_font}" DIRECTORY)
  list(APPEND font_dirs "${fc_dir}")
endif()
find_path(SLIDEFALL_FONT_DIR NAMES DejaVuSans.ttf PATHS ${font_dirs} NO_DEFAULT_PATH
  DOC "Folder of DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(SLIDEFALL_FONT_SOURCE ${SLIDEFALL_FONT_DIR}/DejaVuSans.ttf)
set(SLIDEFALL_FONT_BOLD_SOURCE ${SLIDEFALL_FONT_DIR}/DejaVuSans-Bold.ttf)
if(NOT SLIDEFALL_FONT_DIR OR NOT EXISTS ${SLIDEFALL_FONT_BOLD_SOURCE})
  message(FATAL_ERROR "DejaVu Sans (regular and bold) not found; install fonts-dejavu-core")
endif()
set(SLIDEFALL_FONT_PACKAGE "")
find_program(SLIDEFALL_DPKG_QUERY dpkg-query)
if(SLIDEFALL_DPKG_QUERY)
  execute_process(COMMAND ${SLIDEFALL_DPKG_QUERY} -S ${SLIDEFALL_FONT_SOURCE} ${SLIDEFALL_FONT_BOLD_SOURCE}
    OUTPUT_VARIABLE owners RESULT_VARIABLE status ERROR_QUIET)
  if(status EQUAL 0 AND owners MATCHES "^([^:, ]+): ")
    set(SLIDEFALL_FONT_PACKAGE ${CMAKE_MATCH_1})
  endif()
endif()
