# cpack (or the "package" target): a Debian package of what cmake --install puts in place, for
# /usr. Its dependencies are the runtime libraries the programs link (dpkg-shlibdeps reads them
# off the binaries), never the -dev packages the build needs, and the package of the fonts the
# data links to.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME slidefall)
set(CPACK_PACKAGE_VENDOR ${SLIDEFALL_COMPANY})
set(CPACK_PACKAGE_CONTACT ${SLIDEFALL_CONTACT})
# Debian's synopsis is a noun phrase without an article.
string(REGEX REPLACE "^(A|An|The) " "" CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/dist/linux/description.txt)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SLIDEFALL_HOMEPAGE})
# CPack runs `file` on each installed file to find the programs it asks dpkg-shlibdeps about.
find_program(SLIDEFALL_SHLIBDEPS dpkg-shlibdeps)
find_program(SLIDEFALL_FILE file)
if(SLIDEFALL_SHLIBDEPS AND SLIDEFALL_FILE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${SLIDEFALL_FONT_PACKAGE})
else()
  # Without dpkg-dev or file, the runtime packages by name (Debian 12's).
  string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0
    libpng16-16 libfmt9 libstdc++6 ${SLIDEFALL_FONT_PACKAGE})
endif()
# The configuration gets a name of its own, so that "package" is this project's target: the
# built-in one builds everything first, every test and benchmark included, where the package
# needs only the programs it holds and the resource tree.
set(CPACK_OUTPUT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackPackage.cmake)
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake)  # left by a configure before the rename
include(CPack)
add_custom_target(package
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CPACK_OUTPUT_CONFIG_FILE}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Making the Debian package"
  USES_TERMINAL VERBATIM)
add_dependencies(package ${SLIDEFALL_INSTALLED_TARGETS} slidefall_resources)
