# cmake --install, in the folders cmake/InstallDirs.cmake names: the game, the tools, the data,
# and what a desktop and a Debian system want: a menu entry, icons, AppStream metadata, a manual
# page, the copyright and the changelogs. The identifiers come from resources/ProjectSettings.json,
# the version from project().
file(READ ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json settings)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json)
string(JSON SLIDEFALL_APP_ID GET "${settings}" applicationIdentifier)
string(JSON SLIDEFALL_PRODUCT GET "${settings}" productName)
string(JSON SLIDEFALL_COMPANY GET "${settings}" companyName)
set(SLIDEFALL_HOMEPAGE "https://slidefall.vantrel.example" CACHE STRING
  "The game's web page, named in the metadata (screenshots are looked for under it)")
set(SLIDEFALL_CONTACT "${SLIDEFALL_COMPANY} <slidefall@vantrel.example>")
string(SUBSTRING ${SLIDEFALL_RELEASE_DATE} 0 4 SLIDEFALL_RELEASE_YEAR)

set(dist ${CMAKE_BINARY_DIR}/dist)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.desktop.in
  ${dist}/${SLIDEFALL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.metainfo.xml.in
  ${dist}/${SLIDEFALL_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.6.in ${dist}/slidefall.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/copyright.in ${dist}/copyright @ONLY)
# The manual page and the changelogs are installed compressed, with neither name nor time stamp
# in the gzip header (the same sources give the same bytes). Made here, so that an install or a
# package builds nothing for them.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/dist/linux/changelog ${PROJECT_SOURCE_DIR}/dist/linux/changelog.Debian)
foreach(source ${dist}/slidefall.6 ${PROJECT_SOURCE_DIR}/dist/linux/changelog
               ${PROJECT_SOURCE_DIR}/dist/linux/changelog.Debian)
  get_filename_component(name ${source} NAME)
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${dist}/${name}.gz
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS slidefall RUNTIME DESTINATION ${SLIDEFALL_INSTALL_GAMEDIR})
set(SLIDEFALL_INSTALLED_TARGETS slidefall)
set(installed_programs ${SLIDEFALL_INSTALL_GAMEDIR}/slidefall)
foreach(tool slidefall-sim slidefall-shot)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${SLIDEFALL_INSTALL_TOOLDIR})
    list(APPEND SLIDEFALL_INSTALLED_TARGETS ${tool})
    list(APPEND installed_programs ${SLIDEFALL_INSTALL_TOOLDIR}/${tool})
  endif()
endforeach()
# A stripped install (cpack, cmake --install --strip) also drops what strip keeps: the compilers'
# version strings (.comment) and the .note section (not the build-id and ABI notes).
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ${installed_programs})
      execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")

# The fonts a system package holds are links to its files (relative, so that they stay right when
# the whole prefix is staged or moved with the system), the others copies.
if(SLIDEFALL_FONT_PACKAGE)
  install(DIRECTORY ${SLIDEFALL_RESOURCE_DIR}/ DESTINATION ${SLIDEFALL_INSTALL_DATADIR}
    PATTERN Fonts EXCLUDE)
  install(CODE "
    set(fonts \"\${CMAKE_INSTALL_PREFIX}/${SLIDEFALL_INSTALL_DATADIR}/Fonts\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fonts}\")
    foreach(font ${SLIDEFALL_FONT_SOURCE} ${SLIDEFALL_FONT_BOLD_SOURCE})
      get_filename_component(name \${font} NAME)
      file(RELATIVE_PATH target \"\${fonts}\" \${font})
      message(STATUS \"Installing: \$ENV{DESTDIR}\${fonts}/\${name} -> \${target}\")
      file(CREATE_LINK \${target} \"\$ENV{DESTDIR}\${fonts}/\${name}\" SYMBOLIC)
    endforeach()")
else()
  install(DIRECTORY ${SLIDEFALL_RESOURCE_DIR}/ DESTINATION ${SLIDEFALL_INSTALL_DATADIR})
endif()

install(FILES ${dist}/${SLIDEFALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${SLIDEFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/slidefall.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${dist}/copyright ${dist}/changelog.gz ${dist}/changelog.Debian.gz
  DESTINATION ${SLIDEFALL_INSTALL_DOCDIR})
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${SLIDEFALL_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${SLIDEFALL_APP_ID}.png)
endforeach()
install(FILES ${SLIDEFALL_ICON_DIR}/scalable.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SLIDEFALL_APP_ID}.svg)
