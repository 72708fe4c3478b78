# cmake --install: the game in bin/, the tools in libexec/slidefall/, the data in share/slidefall/,
# and what a desktop wants: a menu entry, icons, AppStream metadata and a manual page. The
# identifiers come from resources/ProjectSettings.json, the version from project().
file(READ ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json settings)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/ProjectSettings.json)
string(JSON SLIDEFALL_APP_ID GET "${settings}" applicationIdentifier)
string(JSON SLIDEFALL_PRODUCT GET "${settings}" productName)
string(JSON SLIDEFALL_COMPANY GET "${settings}" companyName)
set(SLIDEFALL_HOMEPAGE "https://slidefall.vantrel.example" CACHE STRING
  "The game's web page, named in the metadata (screenshots are looked for under it)")

set(dist ${CMAKE_BINARY_DIR}/dist)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.desktop.in
  ${dist}/${SLIDEFALL_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.metainfo.xml.in
  ${dist}/${SLIDEFALL_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/slidefall.6.in ${dist}/slidefall.6 @ONLY)

install(TARGETS slidefall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(tool slidefall-sim slidefall-shot)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/slidefall)
  endif()
endforeach()
install(DIRECTORY ${SLIDEFALL_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/slidefall)
install(FILES ${dist}/${SLIDEFALL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${SLIDEFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/slidefall.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size 48 64 128 256 512)
  install(FILES ${SLIDEFALL_ICON_DIR}/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${SLIDEFALL_APP_ID}.png)
endforeach()
install(FILES ${SLIDEFALL_ICON_DIR}/scalable.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${SLIDEFALL_APP_ID}.svg)
